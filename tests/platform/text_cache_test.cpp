// Tests that a kept line of text gives the font's own pixels.
#include "platform/text_cache.h"

#include <gtest/gtest.h>

#include "platform/sdl/ttf_font.h"
#include "platform/text.h"
#include "support/installed_font.h"
#include "support/noise.h"

namespace platform {
namespace {

using test_support::noise;

// A kept line is drawn in whatever colour is asked, over whatever is there, cut by the edges, to the
// very pixels the font itself draws.
TEST(text_cache, a_kept_line_gives_the_fonts_own_pixels_in_every_colour_and_place) {
  if (const std::string why = test_support::font_missing(); !why.empty()) GTEST_SKIP() << why;
  const ttf_font small = ttf_font::open_default(surface::line_height);
  const ttf_font large = ttf_font::open_default(64);
  const surface under = noise(200, 90, 1);
  struct place {
    int x, y;
  };
  for (const font* f : {&small, &large})
    for (const char* text : {"ロードが完了しました。", "HP 123/456 gyq", "　"})
      for (pixel colour : {white, black, rgb(200, 30, 90), rgb(1, 254, 128)})
        for (place at : {place{5, 5}, {-9, -6}, {150, 70}}) {
          surface kept = under, drawn = under;
          f->draw_kept(kept, at.x, at.y, text, colour);
          f->draw(drawn, at.x, at.y, text, colour);
          ASSERT_EQ(kept.pixels(), drawn.pixels())
              << text << " size " << f->pixel_size() << " colour " << std::hex << colour << std::dec << " at "
              << at.x << "," << at.y;
        }
}

}  // namespace
}  // namespace platform
