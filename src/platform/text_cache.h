// Lines of text rasterised once and kept: a waiting screen prints the same lines every frame, and
// each print through the font loads its glyphs again and blends pixel by pixel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

class font;

// The lines one font has drawn, by their text. Each font keeps its own, so two faces or sizes
// never share a shape.
class kept_lines {
 public:
  // Draws as f.draw() does, to the same pixels, from a copy of the line's shape kept after its
  // first drawing. `f` is the font that owns this collection.
  void draw(surface& dest, const font& f, int x, int y, const std::string& text, pixel colour);

 private:
  // How much of each pixel a line covers, cut to the pixels it touches.
  struct line_shape {
    int left = 0;
    int top = 0;
    int width = 0;
    std::vector<uint8_t> coverage;
  };
  static line_shape shape_of(const font& f, const std::string& text);
  std::map<std::string, line_shape> shapes_;
};

}  // namespace platform
