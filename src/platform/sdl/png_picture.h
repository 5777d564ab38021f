// Pictures from PNG files: the header read and checked first, then decoded with libpng.
#pragma once

#include <string>

#include "platform/image.h"

namespace platform {

// Reads only the PNG header and checks the size there, so a huge or wrong picture is refused
// before anything is decoded. Throws picture_error naming the file when it is missing, not a
// regular file, not a PNG or of another size (then with the size found and the size expected).
void check_picture(const std::string& path, picture_size expected);
// Checks the header as above, then decodes the picture.
surface load_picture(const std::string& path, picture_size expected);
// Decodes a picture of any size (the golden images of the tests).
surface load_picture(const std::string& path);

// The game's picture loader on the real machine.
class png_loader final : public picture_loader {
 public:
  void check(const std::string& path, picture_size expected) const override;
  surface load(const std::string& path, picture_size expected) const override;
};

}  // namespace platform
