// Fresh headless games and temporary folders for the tests.
#include "support/scenario.h"

#include <fstream>
#include <random>

namespace test_support {

// Gives a test its own uniquely named folder under the system's temporary path: the constructor
// creates it, write fills it and the destructor removes the whole tree.
temp_dir::temp_dir() {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() /
         ("quillomar-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

temp_dir::~temp_dir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void temp_dir::write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path p = dir_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

}  // namespace test_support
