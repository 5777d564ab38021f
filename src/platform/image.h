// The game's pictures as the game asks for them; the host side reads the files (PNG).
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/surface.h"

namespace platform {

// A picture the game cannot use. what() says it in English for the terminal; `file` and `reason` say
// it in the game's language for the report's window.
struct picture_error : std::runtime_error {
  picture_error(const std::string& english, std::string file_, std::string reason_)
      : std::runtime_error(english), file(std::move(file_)), reason(std::move(reason_)) {}
  std::string file;
  std::string reason;
};

// The report's text in its window, in the style of the save reports: what could not go on (the start,
// or the game already running), then the file and what is wrong with it.
inline std::string picture_report(const picture_error& e, bool at_start_up) {
  return std::string(at_start_up ? "画像を読み込めないため、ゲームを始められません。"
                                 : "画像を読み込めないため、ゲームを続けられません。") +
         "\n" + e.file + "：" + e.reason;
}

// The size the game expects of a picture: exactly width x height, or, where max_width is above
// width (an animation strip, whose frame count varies), any width from width to max_width.
struct picture_size {
  int width = 0;
  int height = 0;
  int max_width = 0;
  bool fits(int w, int h) const { return h == height && w >= width && w <= std::max(width, max_width); }
  // "672x752", or "94..2206x188" for a range of widths
  std::string text() const {
    std::string w = std::to_string(width);
    if (max_width > width) w += ".." + std::to_string(max_width);
    return w + "x" + std::to_string(height);
  }
};

// Reads picture files. The game's art calls it through this, so the game needs no image library.
class picture_loader {
 public:
  virtual ~picture_loader() = default;
  // Checks the file's size without decoding it; throws picture_error naming the file when it is
  // missing, unreadable or of another size (then with the size found and the size expected).
  virtual void check(const std::string& path, picture_size expected) const = 0;
  // Checks as above, then decodes the picture.
  virtual surface load(const std::string& path, picture_size expected) const = 0;
};

}  // namespace platform
