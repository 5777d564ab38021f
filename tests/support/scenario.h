// A fresh game on the headless host, for scenario tests, and a temporary working directory for
// tests that touch the save files.
#pragma once

#include <filesystem>
#include <string>

#include "core/art.h"
#include "core/game.h"
#include "platform/headless/headless_host.h"

namespace test_support {

struct scenario {
  platform::headless_host host;
  core::game g{host};
  scenario() {
    core::attach_window_pictures(g, nullptr);
    core::make_blank_art(g);
  }
};

// Switches into a new empty directory for the test's lifetime and back afterwards.
class temp_cwd {
 public:
  temp_cwd();
  ~temp_cwd();
  temp_cwd(const temp_cwd&) = delete;
  temp_cwd& operator=(const temp_cwd&) = delete;
  const std::filesystem::path& path() const { return dir_; }
  // Writes a file relative to the directory, creating its folders.
  void write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

}  // namespace test_support
