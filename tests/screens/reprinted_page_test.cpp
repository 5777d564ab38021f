// Tests of the pages that waiting screens print again every frame without a clear.
#include "screens/reprinted_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

using namespace menu_test;
using test_support::scenario;

// Each character a block of half coverage with a faint edge: blended over itself the block
// settles within a few prints, its edge only after more than a hundred.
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

TEST(reprinted_page, shows_in_every_frame_what_drawing_every_frame_shows_and_stops_once_nothing_changes) {
  const std::vector<uint8_t> coverage = {1, 2, 60, 128, 200, 255, 254, 3};
  auto draw_on = [&](platform::surface& s) { s.blend_coverage(4, 1, 8, coverage, platform::white); };
  platform::surface shown(16, 3, platform::rgb(0, 0, 64));
  platform::surface every_frame = shown;
  screens::reprinted_page page(shown);
  int drawn = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    page.draw([&] {
      ++drawn;
      draw_on(shown);
    });
    draw_on(every_frame);
    ASSERT_EQ(shown.pixels(), every_frame.pixels()) << "frame " << frame;
  }
  const int drawn_by_300 = drawn;
  page.draw([&] { ++drawn; });
  EXPECT_EQ(drawn, drawn_by_300) << "a page that no longer changes is drawn again";
  EXPECT_LT(drawn, 300);
}

// The guide's message is reprinted until it settles; the window then holds what reprinting it in
// every frame gives.
TEST(reprinted_page, the_party_screen_message_looks_as_printed_in_every_frame) {
  const faint_edged_font font;
  scenario s{&font};
  s.g.party[0] = listed_monster(3, 7);
  paint_sheets(s, {3});
  run_until(s, 200 * frame_ms, [&] { screens::show_party(s.g); });

  scenario every_frame{&font};
  platform::surface& menu = every_frame.g.pics.pic_menu;
  menu.clear();
  for (int frame = 0; frame < 200; ++frame) {
    core::draw_guide_portrait(every_frame.g);
    menu.print_at(130, 40, "所持しているモンスターの中で選抜した４体のモンス");
    menu.print("ターを見ることができます。");
    menu.print("方向キーで選択し、Ｚで詳細を表示します。");
  }
  EXPECT_EQ(s.g.pics.pic_menu.pixels(), menu.pixels());
}

}  // namespace
