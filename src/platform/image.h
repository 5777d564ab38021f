// The game's pictures as the game asks for them; the host side reads the files (PNG).
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/surface.h"

namespace platform {

struct picture_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
