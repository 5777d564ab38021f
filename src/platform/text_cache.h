// Lines of text rasterised once and kept: a waiting screen prints the same lines every frame, and
// each print through the font loads its glyphs again and blends pixel by pixel.
#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

class font;

// Draws as f.draw() does, to the same pixels, from a copy of the line's shape kept after its first
// drawing.
void draw_kept_line(surface& dest, const font& f, int x, int y, const std::string& text, pixel colour);

}  // namespace platform
