// A fresh game on the headless host, for scenario tests, and temporary folders for tests that touch
// files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/art.h"
#include "core/game.h"
#include "platform/headless/headless_host.h"

namespace test_support {

struct scenario {
  platform::headless_host host;
  core::game g{host};
  scenario() : scenario(nullptr) {}
  // A game whose texts are drawn in `text_font`, for tests that look at their pixels; with none,
  // the texts are only recorded as printed lines.
  explicit scenario(const platform::font* text_font) {
    core::attach_window_pictures(g, text_font);
    core::make_blank_art(g);
  }
  // A game whose Art/ and Data/ are under `folder`, never the working directory.
  explicit scenario(const std::filesystem::path& folder) : scenario() { g.folder = folder.string(); }
};

// The texts printed on a surface since its last clear, in order.
inline std::vector<std::string> texts(const platform::surface& s) {
  std::vector<std::string> all;
  for (const platform::printed_line& line : s.printed()) all.push_back(line.text);
  return all;
}

// A new empty folder for the test's lifetime, removed afterwards.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  const std::filesystem::path& path() const { return dir_; }
  // Writes a file relative to the folder, creating its folders.
  void write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace test_support
