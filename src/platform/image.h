// Pictures from PNG files.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/surface.h"

namespace platform {

struct picture_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Loads a PNG into a surface; throws picture_error naming the file when it is missing or unreadable.
surface load_picture(const std::string& path);

}  // namespace platform
