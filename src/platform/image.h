// Pictures from PNG files.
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
  std::string text() const;  // "672x752", or "94..2206x188" for a range of widths
};

// Reads only the PNG header and checks the size there, so a huge or wrong picture is refused
// before anything is decoded. Throws picture_error naming the file when it is missing, not a
// regular file, not a PNG or of another size (then with the size found and the size expected).
void check_picture(const std::string& path, picture_size expected);
// Checks the header as above, then decodes the picture.
surface load_picture(const std::string& path, picture_size expected);
// Decodes a picture of any size (the golden images of the tests).
surface load_picture(const std::string& path);

}  // namespace platform
