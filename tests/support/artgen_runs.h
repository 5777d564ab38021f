// The two artgen runs ("run1" and "run2") that the build makes for the tests that check what it
// writes, with the exit code of each.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

struct artgen_runs {
  bool made = false;  // false in a build without artgen: its tests skip, saying so
  std::filesystem::path root;
  std::map<std::string, int> exit_codes;  // by run folder name; -1 when the run is missing
  std::filesystem::path run(const std::string& name) const { return root / name; }
};

// Read at the first call.
const artgen_runs& artgen_twice();

// The reason a test gives when it skips for want of the artgen runs.
inline constexpr const char* no_artgen_runs = "this build has no artgen, so there are no artgen runs to read";

// Every regular file below root, by its path relative to root, with its bytes.
std::map<std::string, std::string> read_tree(const std::filesystem::path& root);

}  // namespace test_support
