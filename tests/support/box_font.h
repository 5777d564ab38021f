// A stand-in font for pictures that tests compare: each character is a solid box in the colour the
// game asks for, so an image shows where every text stands, how long it is and its colour, and
// does not change with the installed face's glyphs.
#pragma once

#include <string>

#include "platform/surface.h"
#include "platform/text.h"

namespace test_support {

class box_font final : public platform::font {
 public:
  void draw(platform::surface& dest, int x, int y, const std::string& text,
            platform::pixel colour) const override {
    int pen = x;
    for_each_character(text, [&](char32_t c, int advance) {
      // Spaces stay empty so that words show apart.
      if (c != U' ' && c != U'\u3000') dest.fill_rect(pen + 1, y + 3, advance - 2, size - 5, colour);
      pen += advance;
    });
  }
  int text_width(const std::string& text) const override {
    int width = 0;
    for_each_character(text, [&](char32_t, int advance) { width += advance; });
    return width;
  }
  int pixel_size() const override { return size; }

 private:
  static constexpr int size = platform::surface::line_height;

  // Calls f(character, advance) for each UTF-8 character: ASCII half as wide as the rest.
  template <typename F>
  static void for_each_character(const std::string& text, F f) {
    for (size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
      for (size_t k = 1; k < length && i + k < text.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      f(c, lead < 0x80 ? size / 2 : size);
      i += length;
    }
  }
};

}  // namespace test_support
