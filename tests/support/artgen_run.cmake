# One artgen run into a fresh folder for the art and audio tests, its exit code written beside it
# for the tests to report: cmake -DARTGEN=<artgen> -DRUN=<folder> -P artgen_run.cmake
file(REMOVE_RECURSE "${RUN}")
execute_process(COMMAND "${ARTGEN}" "${RUN}" RESULT_VARIABLE code)
file(WRITE "${RUN}.exit" "${code}\n")
