// The guide's message on the waiting screens that print it again every frame: it must look the same
// however long the screen waits, as text printed once does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

using namespace menu_test;
using test_support::scenario;

// Each character a block of half coverage with a faint edge: blended over itself the block grows
// heavier within a few prints, its edge only after more than a hundred.
class faint_edged_font final : public platform::font {
 public:
  void draw(platform::surface& dest, int x, int y, const std::string& text,
            platform::pixel colour) const override {
    std::vector<uint8_t> coverage(size_t{width} * height, 1);
    for (size_t r = 1; r + 1 < height; ++r)
      for (size_t c = 1; c + 1 < width; ++c) coverage[r * width + c] = 128;
    for (int i = 0; i < characters(text); ++i)
      dest.blend_coverage(x + i * width, y + 2, width, coverage, colour);
  }
  int text_width(const std::string& text) const override { return characters(text) * width; }
  int pixel_size() const override { return platform::surface::line_height; }

 private:
  static constexpr int width = 10;
  static constexpr size_t height = 14;
  static int characters(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++n;
    return n;
  }
};

// The message window after `frames` frames of the screen, from a game set up alike every time.
std::vector<platform::pixel> message_after(int frames, const std::function<void(core::game&)>& screen) {
  const faint_edged_font font;
  scenario s{&font};
  s.g.party[0] = listed_monster(3, 7);
  paint_sheets(s, {3});
  s.g.random.seed(5);
  run_until(s, static_cast<uint32_t>(frames) * frame_ms, [&] { screen(s.g); });
  return s.g.pics.pic_menu.pixels();
}

TEST(message_page, the_party_screen_and_the_tip_look_after_200_frames_as_after_their_first) {
  const std::vector<std::pair<const char*, std::function<void(core::game&)>>> screens_ = {
      {"party screen", [](core::game& g) { screens::show_party(g); }},
      {"guide tip", [](core::game& g) { screens::show_guide_tip(g); }},
  };
  for (const auto& [name, screen] : screens_) {
    const std::vector<platform::pixel> first = message_after(2, screen);
    EXPECT_NE(first, message_after(0, screen)) << name << ": no message was printed";
    EXPECT_EQ(message_after(200, screen), first) << name;
  }
}

}  // namespace
