// The built artgen run twice into one temporary folder ("run1" and "run2"), once per test process,
// for the tests that check what it writes.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/scenario.h"

namespace test_support {

struct artgen_runs {
  temp_cwd dir;
  std::map<std::string, int> exit_codes;  // by run folder name
  std::filesystem::path run(const std::string& name) const { return dir.path() / name; }
};

#ifdef QUILLOMAR_ARTGEN
// Made at the first call; the working directory is then the temporary folder.
const artgen_runs& artgen_twice();
#endif

// Every regular file below root, by its path relative to root, with its bytes.
std::map<std::string, std::string> read_tree(const std::filesystem::path& root);

}  // namespace test_support
