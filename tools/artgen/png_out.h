// Writes pictures as PNG: 8-bit RGB, no time stamp or other varying chunk, so equal pictures give
// equal bytes.
#pragma once

#include <string>

#include "platform/surface.h"

namespace artgen {

// Creates the file's folders as needed; throws std::runtime_error naming the file on failure.
void write_png(const std::string& path, const platform::surface& picture);

}  // namespace artgen
