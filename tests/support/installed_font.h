// Tests that draw with the game's own face skip, saying why, on a machine where it is not installed.
#pragma once

#include <string>

#include "platform/sdl/ttf_font.h"
#include "platform/surface.h"

namespace test_support {

// Why the game's face cannot be opened here, or "" when it can.
inline std::string font_missing() {
  try {
    (void)platform::ttf_font::open_default(platform::surface::line_height);
    return "";
  } catch (const platform::font_error& e) {
    return e.what();
  }
}

}  // namespace test_support
