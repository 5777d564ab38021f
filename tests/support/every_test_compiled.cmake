# Fails when a test written in the sources is in none of the test binaries: compiled out by a
# guard the build never defines, or left out of the build. Run by ctest:
#   cmake -DTEST_BINARIES=<binary>,<binary>... -DTEST_SOURCES=<tests folder> -P every_test_compiled.cmake
cmake_minimum_required(VERSION 3.20)

# The tests the binaries hold, as suite.name: a parameterised test's instantiation prefix and its
# parameter number dropped, so that it reads as written.
string(REPLACE "," ";" binaries "${TEST_BINARIES}")
set(listing "")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND ${binary} --gtest_list_tests OUTPUT_VARIABLE listed RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${binary} --gtest_list_tests failed (${result})")
  endif()
  string(APPEND listing "${listed}\n")
endforeach()
string(REPLACE "\n" ";" lines "${listing}")
set(compiled "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    string(REGEX REPLACE "^.*/" "" suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_]+)(/.*)?$")
    list(APPEND compiled "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()

# The tests the sources write, in any spacing or line breaking.
file(GLOB_RECURSE sources "${TEST_SOURCES}/*.cpp" "${TEST_SOURCES}/*.h")
list(FILTER sources EXCLUDE REGEX "/fuzz/")
set(written 0)
set(missing "")
set(blank "[ \t\r\n]*")
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  string(REGEX MATCHALL
         "[^A-Za-z0-9_](TEST|TEST_F|TEST_P)${blank}\\(${blank}[A-Za-z0-9_]+${blank},${blank}[A-Za-z0-9_]+${blank}\\)"
         found "\n${text}")
  foreach(test IN LISTS found)
    string(REGEX REPLACE "^.*\\(${blank}([A-Za-z0-9_]+)${blank},${blank}([A-Za-z0-9_]+)${blank}\\)$" "\\1.\\2" name
                         "${test}")
    math(EXPR written "${written} + 1")
    if(NOT name IN_LIST compiled)
      file(RELATIVE_PATH where "${TEST_SOURCES}/.." "${source}")
      list(APPEND missing "${name} (${where})")
    endif()
  endforeach()
endforeach()

if(written EQUAL 0)
  message(FATAL_ERROR "found no test in ${TEST_SOURCES}")
endif()
if(missing)
  list(LENGTH missing count)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "${count} of the ${written} tests written in the sources are in no test binary:\n  ${missing}")
endif()
message(STATUS "all ${written} tests written in the sources are in the test binaries")
