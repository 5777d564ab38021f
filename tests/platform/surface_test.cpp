// Tests of drawing surfaces: printed-line records, copies, clears and their per-pixel results.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "support/noise.h"

namespace {

using platform::pixel;
using platform::surface;

TEST(surface, a_page_printed_every_frame_keeps_one_record_per_line) {
  surface s(100, 100);
  for (int frame = 0; frame < 1000; ++frame) {
    s.set_print_position(10, 40);
    s.print("a");
    s.print(frame % 2 == 0 ? "b" : "c");
  }
  ASSERT_EQ(s.printed().size(), 2u);
  EXPECT_EQ(s.printed()[1].y, 40 + surface::line_height);
  EXPECT_EQ(s.printed_text(), "a\nc");
  s.clear();
  EXPECT_TRUE(s.printed().empty());
}

TEST(surface, mirrored_copy_reverses_and_stretches_a_narrow_sheet) {
  surface sheet(2, 1);
  sheet.set(0, 0, platform::rgb(1, 1, 1));
  sheet.set(1, 0, platform::rgb(2, 2, 2));
  surface temp(6, 2, platform::white);
  temp.copy_mirrored(sheet, 4);
  // Four columns from a two-column sheet, right to left.
  for (int x : {0, 1}) EXPECT_EQ(temp.at(x, 0), platform::rgb(2, 2, 2)) << x;
  for (int x : {2, 3}) EXPECT_EQ(temp.at(x, 0), platform::rgb(1, 1, 1)) << x;
  EXPECT_EQ(temp.at(4, 0), platform::white);  // beyond the copy: untouched
}

TEST(surface, clear_restores_the_picture_cut_to_the_box) {
  surface picture(3, 3, platform::rgb(9, 9, 9));
  surface box(2, 2);
  box.set_picture(picture);
  box.fill_rect(0, 0, 2, 2, platform::black);
  box.clear();
  EXPECT_EQ(box.at(1, 1), platform::rgb(9, 9, 9));
}

// The copies as they were first written, one pixel at a time: the row copies must give the same.
namespace reference {

enum class op { copy, or_, and_ };

void blit(surface& dst, int x, int y, int w, int h, const surface& src, int sx, int sy, op o) {
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const int dx = x + col, dy = y + row, fx = sx + col, fy = sy + row;
      if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
      if (fx < 0 || fy < 0 || fx >= src.width() || fy >= src.height()) continue;
      const pixel d = dst.at(dx, dy), s = src.at(fx, fy);
      dst.set(dx, dy, o == op::copy ? s : o == op::or_ ? (d | s) : (d & s));
    }
}

void copy_mirrored(surface& dst, const surface& src, int dest_width) {
  for (int row = 0; row < std::min(src.height(), dst.height()); ++row)
    for (int col = 0; col < std::min(dest_width, dst.width()); ++col)
      dst.set(
          col, row,
          src.at(static_cast<int>(static_cast<long long>(dest_width - 1 - col) * src.width() / dest_width),
                 row));
}

}  // namespace reference

using test_support::noise;

TEST(surface, row_copies_give_the_per_pixel_results_when_clipped) {
  struct row {
    int x, y, w, h, sx, sy;
  };
  // Inside; past every edge of the destination; past every edge of the source; both at once;
  // empty and negative sizes.
  const row rows[] = {{3, 4, 10, 8, 2, 1},    {-5, -3, 20, 12, 0, 0}, {30, 25, 20, 20, 0, 0},
                      {2, 2, 30, 30, -4, -6}, {0, 0, 40, 40, 10, 12}, {-7, 20, 60, 60, -3, 5},
                      {5, 5, 0, 9, 0, 0},     {5, 5, -3, 9, 0, 0},    {39, 31, 1, 1, 23, 17}};
  const surface src = noise(24, 18, 1);
  for (const row& r : rows)
    for (auto o : {reference::op::copy, reference::op::or_, reference::op::and_}) {
      surface got = noise(40, 32, 2), want = got;
      if (o == reference::op::copy) got.blit_copy(r.x, r.y, r.w, r.h, src, r.sx, r.sy);
      if (o == reference::op::or_) got.blit_or(r.x, r.y, r.w, r.h, src, r.sx, r.sy);
      if (o == reference::op::and_) got.blit_and(r.x, r.y, r.w, r.h, src, r.sx, r.sy);
      reference::blit(want, r.x, r.y, r.w, r.h, src, r.sx, r.sy, o);
      EXPECT_EQ(got.pixels(), want.pixels()) << r.x << "," << r.y << " " << r.w << "x" << r.h << " from "
                                             << r.sx << "," << r.sy << " op " << static_cast<int>(o);
    }
  // A sprite's two copies in one pass, with its mask band below the image: the band may be cut by
  // the sheet's bottom edge where the image is not.
  for (const row& r : rows)
    for (int band : {0, 6, 15}) {
      surface got = noise(40, 32, 2), want = got;
      got.blit_or_and(r.x, r.y, r.w, r.h, src, r.sx, r.sy + band, r.sx, r.sy);
      reference::blit(want, r.x, r.y, r.w, r.h, src, r.sx, r.sy + band, reference::op::or_);
      reference::blit(want, r.x, r.y, r.w, r.h, src, r.sx, r.sy, reference::op::and_);
      EXPECT_EQ(got.pixels(), want.pixels())
          << r.x << "," << r.y << " " << r.w << "x" << r.h << " band " << band;
    }
}

TEST(surface, mirrored_and_stretched_copies_give_the_per_pixel_results) {
  // Sheet as wide as the copy, narrower (stretched), wider (squeezed), and copies cut by the box.
  struct row {
    int sheet_w, sheet_h, dest_width, box_w, box_h;
  };
  for (row r : {row{33, 20, 33, 40, 40},
                {32, 20, 33, 40, 40},
                {80, 12, 89, 184, 320},
                {50, 10, 20, 40, 40},
                {30, 50, 45, 20, 16}}) {
    const surface sheet = noise(r.sheet_w, r.sheet_h, 3);
    surface got = noise(r.box_w, r.box_h, 4), want = got;
    got.copy_mirrored(sheet, r.dest_width);
    reference::copy_mirrored(want, sheet, r.dest_width);
    EXPECT_EQ(got.pixels(), want.pixels()) << r.sheet_w << " to " << r.dest_width;
  }
}

TEST(surface, composing_and_clearing_give_the_per_pixel_results) {
  surface window = noise(50, 40, 5);
  surface inside = noise(10, 10, 6), over_edge = noise(30, 20, 7), hidden = noise(8, 8, 8);
  window.add_child(inside, 4, 4);
  window.add_child(over_edge, 35, -6);
  window.add_child(hidden, 0, 0);
  window.set_child_visible(hidden, false);
  surface want = window;
  for (auto [box, x, y] : {std::tuple{&inside, 4, 4}, {&over_edge, 35, -6}})
    reference::blit(want, x, y, box->width(), box->height(), *box, 0, 0, reference::op::copy);
  EXPECT_EQ(window.composed().pixels(), want.pixels());

  // A picture smaller than its box leaves the fill around it; a larger one is cut to the box.
  for (auto [pw, ph] : {std::pair{20, 12}, {70, 45}}) {
    const surface picture = noise(pw, ph, 9);
    surface box(50, 40);
    box.set_fill(platform::rgb(1, 2, 3));
    box.set_picture(picture);
    box.fill_rect(-5, -5, 100, 100, platform::white);
    box.clear();
    surface expected(50, 40, platform::rgb(1, 2, 3));
    reference::blit(expected, 0, 0, pw, ph, picture, 0, 0, reference::op::copy);
    EXPECT_EQ(box.pixels(), expected.pixels()) << pw << "x" << ph;
  }
}

// Any one drawing operation, chosen and placed at random, partly outside the surface at times.
void random_drawing(surface& s, std::mt19937& gen, const surface& sheet) {
  std::uniform_int_distribution<int> pos(-12, 60), size(0, 30);
  const int x = pos(gen), y = pos(gen), w = size(gen), h = size(gen);
  switch (gen() % 8) {
    case 0:
      s.blit_copy(x, y, w, h, sheet, size(gen) - 5, size(gen) - 5);
      break;
    case 1:
      s.blit_or(x, y, w, h, sheet, size(gen), size(gen));
      break;
    case 2:
      s.blit_and(x, y, w, h, sheet, size(gen), size(gen));
      break;
    case 7:
      s.blit_or_and(x, y, w, h, sheet, size(gen), size(gen), size(gen), size(gen));
      break;
    case 3:
      s.fill_rect(x, y, w, h, platform::rgb(static_cast<uint8_t>(gen()), 7, 7));
      break;
    case 4:
      if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) s.set(x, y, platform::white);
      break;
    case 5:
      s.copy_mirrored(sheet, w + 1);
      break;
    case 6:
      if (y >= 0 && y < s.height()) surface::writer(s).row(y)[s.width() - 1] = platform::rgb(1, 2, 3);
      break;
  }
}

// What a fresh clear gives: the fill, and the picture over it from the top left.
surface cleared(int w, int h, pixel fill, const surface& picture) {
  surface s(w, h, fill);
  reference::blit(s, 0, 0, picture.width(), picture.height(), picture, 0, 0, reference::op::copy);
  return s;
}

TEST(surface, clear_after_any_drawing_restores_exactly_the_picture_or_the_fill) {
  std::mt19937 gen(11);
  const surface sheet = noise(30, 30, 12);
  pixel fill = platform::rgb(4, 5, 6);
  auto picture = std::make_shared<const surface>(noise(30, 20, 13));
  surface box(40, 32);
  box.set_fill(fill);
  box.set_picture(picture);
  for (int round = 0; round < 400; ++round) {
    const int draws = static_cast<int>(gen() % 4);
    for (int d = 0; d < draws; ++d) random_drawing(box, gen, sheet);
    // Now and then the fill or the picture (smaller or larger than the box) changes between clears.
    if (round % 40 == 13) {
      fill = platform::rgb(9, 9, static_cast<uint8_t>(round));
      box.set_fill(fill);
    }
    if (round % 40 == 29) {
      picture = std::make_shared<const surface>(
          noise(round % 80 == 29 ? 45 : 12, 36, static_cast<unsigned>(round)));
      box.set_picture(picture);
      random_drawing(box, gen, sheet);
    }
    box.clear();
    ASSERT_EQ(box.pixels(), cleared(40, 32, fill, *picture).pixels()) << "round " << round;
  }
}

std::vector<platform::area> changes_of(surface& window) {
  std::vector<platform::area> parts;
  window.take_composed_changes(parts);
  return parts;
}

// A window shown on a screen that is sent only the changed parts must still show all of composed().
TEST(surface, the_changes_taken_from_a_window_and_its_boxes_rebuild_its_whole_picture) {
  std::mt19937 gen(21);
  const surface sheet = noise(30, 30, 22);
  surface window = noise(64, 48, 23);
  surface box = noise(40, 30, 24), inner = noise(20, 20, 25), late = noise(16, 12, 26);
  box.set_picture(noise(40, 30, 27));
  window.add_child(box, 10, 8);
  box.add_child(inner, 30, -5);  // partly outside its box, which cuts it
  surface screen = window.composed();
  changes_of(window);
  for (int frame = 0; frame < 400; ++frame) {
    surface* targets[] = {&window, &box, &inner, &late};
    for (int d = static_cast<int>(gen() % 4); d > 0; --d) random_drawing(*targets[gen() % 4], gen, sheet);
    if (gen() % 5 == 0) box.clear();
    if (gen() % 7 == 0) window.set_child_visible(box, gen() % 2 == 0);
    if (gen() % 9 == 0) box.set_child_visible(inner, gen() % 2 == 0);
    if (frame == 100) window.add_child(late, 50, 40);
    if (frame == 200) box.set_picture(noise(12, 50, 28));
    for (const platform::area& changed : changes_of(window)) {
      std::vector<pixel> part(static_cast<size_t>(changed.width()) * changed.height());
      window.compose_area(changed, part.data());
      for (int y = changed.y0; y < changed.y1; ++y)
        for (int x = changed.x0; x < changed.x1; ++x)
          screen.set(x, y, part[static_cast<size_t>(y - changed.y0) * changed.width() + (x - changed.x0)]);
    }
    ASSERT_EQ(screen.pixels(), window.composed().pixels()) << "frame " << frame;
  }
  // Nothing drawn, or only what is there already drawn again (a map drawn every frame): nothing to
  // send.
  EXPECT_TRUE(changes_of(window).empty());
  window.set_child_visible(box, true);
  box.set_child_visible(inner, true);
  changes_of(window);
  auto draw_map = [&] {
    window.fill_rect(0, 0, 20, 20, platform::white);
    box.blit_copy(0, 0, 30, 30, sheet, 0, 0);
    box.blit_or(0, 0, 30, 30, sheet, 0, 0);
    box.blit_and(0, 0, 30, 30, sheet, 0, 0);
    inner.copy_mirrored(sheet, 20);
  };
  draw_map();
  EXPECT_FALSE(changes_of(window).empty());
  draw_map();
  EXPECT_TRUE(changes_of(window).empty());
  // A pixel in each of two boxes far apart: two small parts, not all that lies between them.
  box.set(0, 0, platform::rgb(1, 1, 1));
  late.set(10, 5, platform::rgb(1, 1, 1));
  const std::vector<platform::area> want = {{10, 8, 11, 9}, {60, 45, 61, 46}};
  EXPECT_EQ(changes_of(window), want);
}

// A face whose every character is a half-covered box, so a line blended twice is darker than once.
// Another shift gives another look.
class box_font final : public platform::font {
 public:
  explicit box_font(int shift = 0) : shift_(shift) {}
  void draw(surface& dest, int x, int y, const std::string& text, pixel colour) const override {
    const std::vector<uint8_t> box(3 * 5, 160);
    for (size_t i = 0; i < text.size(); ++i)
      dest.blend_coverage(x + shift_ + 4 * static_cast<int>(i) + (text[i] & 1), y + 1, 3, box, colour);
  }
  int text_width(const std::string& text) const override { return 4 * static_cast<int>(text.size()); }
  int pixel_size() const override { return 6; }

 private:
  int shift_;
};

// Two frames of a box in a window: the second either repeats the first, where nothing may be marked
// changed, or differs from it, where the change must be marked; either way the pixels must be those
// the second frame draws on a fresh box.
TEST(surface, only_a_drawing_that_differs_from_the_last_frames_is_marked_changed) {
  const surface map = noise(60, 40, 31);
  const box_font face;
  struct frame {
    const surface* sheet = nullptr;
    int x = 0, y = 0;         // where the sheet goes
    int w = 16, h = 12;       // how much of it
    bool sprite = false;      // OR and AND from two bands instead of a copy
    const char* text = "ab";  // printed at (2, 20)
    pixel colour = platform::white;
    bool map_drawn = true;  // the whole map under all, drawn without a clear
  };
  struct change {
    const char* name;
    frame first, second;
    bool marked;
    bool cleared = true;  // clear() before the second frame, as a waiting screen does
    bool sheet_changes = false;
  };
  surface a = noise(30, 30, 32), b = noise(30, 30, 33);
  const std::vector<change> table = {
      {"same picture, same place", {&a}, {&a}, false},
      {"same picture, same place, no clear", {&a}, {&a}, false, false},
      {"a sprite again", {&a, 3, 3, 10, 10, true}, {&a, 3, 3, 10, 10, true}, false},
      {"same place, other picture", {&a}, {&b}, true},
      {"same picture, other place", {&a, 4, 4}, {&a, 5, 4}, true},
      {"same picture, one pixel of it changed", {&a}, {&a}, true, true, true},
      {"partly clipped, again", {&a, 30, -6}, {&a, 30, -6}, false},
      {"partly clipped, clipped otherwise", {&a, 30, -6}, {&a, 30, -5}, true},
      {"other text", {&a}, {&a, 0, 0, 16, 12, false, "ac"}, true},
      {"other text colour", {&a}, {&a, 0, 0, 16, 12, false, "ab", platform::black}, true},
      {"a drawing fewer", {&a}, {nullptr}, true},
      {"a drawing more", {nullptr}, {&a}, true},
      {"the map alone, again without a clear",
       {nullptr, 0, 0, 0, 0, false, ""},
       {nullptr, 0, 0, 0, 0, false, ""},
       false,
       false},
      {"the map's sprite moved", {&a, 3, 3, 10, 10, true, ""}, {&a, 4, 3, 10, 10, true, ""}, true, false},
      // A frame ends at its present: a drawing the frame after a clear did not make again is gone
      // from what is sent, not only from what is read later.
      {"the last drawing not made again", {&a}, {&a, 0, 0, 16, 12, false, ""}, true},
      // Without a clear, a frame starting again with an opaque picture keeps what lies outside it.
      {"a picture again, the line outside it kept, no clear",
       {&a, 0, 0, 16, 12, false, "ab", platform::white, false},
       {&a, 0, 0, 16, 12, false, "", platform::white, false},
       false,
       false},
      {"a line blended again over itself",
       {nullptr, 0, 0, 0, 0, false, "ab", platform::white, false},
       {nullptr, 0, 0, 0, 0, false, "ab", platform::white, false},
       true,
       false},
  };
  auto draw = [&](surface& box, const frame& f) {
    if (f.map_drawn) box.blit_or_and(0, 0, 60, 40, map, 0, 0, 0, 0);  // opaque: its own mask
    if (f.sheet != nullptr) {
      if (f.sprite)
        box.blit_or_and(f.x, f.y, f.w, f.h, *f.sheet, 0, 15, 0, 0);
      else
        box.blit_copy(f.x, f.y, f.w, f.h, *f.sheet, 2, 2);
    }
    box.set_text_style(&face, f.colour);
    box.print_at(2, 20, f.text);
  };
  // The same frame drawn pixel by pixel, on a surface that remembers nothing.
  auto draw_by_pixels = [&](surface& ref, const frame& f) {
    using reference::op;
    if (f.map_drawn) {
      reference::blit(ref, 0, 0, 60, 40, map, 0, 0, op::or_);
      reference::blit(ref, 0, 0, 60, 40, map, 0, 0, op::and_);
    }
    if (f.sheet != nullptr && f.sprite) {
      reference::blit(ref, f.x, f.y, f.w, f.h, *f.sheet, 0, 15, op::or_);
      reference::blit(ref, f.x, f.y, f.w, f.h, *f.sheet, 0, 0, op::and_);
    } else if (f.sheet != nullptr) {
      reference::blit(ref, f.x, f.y, f.w, f.h, *f.sheet, 2, 2, op::copy);
    }
    if (*f.text != '\0') face.draw(ref, 2, 20, f.text, f.colour);
  };
  const surface background = noise(50, 40, 34);
  for (const change& c : table) {
    surface window(70, 50);
    surface box(50, 40);
    box.set_picture(background);
    window.add_child(box, 5, 5);
    surface expected = background;
    if (!c.cleared) draw_by_pixels(expected, c.first);
    draw(box, c.first);
    changes_of(window);
    if (c.sheet_changes) a.set(4, 4, a.at(4, 4) ^ 0x10101u);
    if (c.cleared) box.clear();
    draw(box, c.second);
    draw_by_pixels(expected, c.second);
    EXPECT_EQ(!changes_of(window).empty(), c.marked) << c.name;
    EXPECT_EQ(box.pixels(), expected.pixels()) << c.name;
  }
}

// A picture changed after a frame skipped drawing it, and before that frame turns out to differ:
// the frame is drawn from the picture as it was when it was asked for.
TEST(surface, a_skipped_drawing_uses_its_picture_as_it_was_when_the_frame_differs_later) {
  surface sheet = noise(20, 20, 41);
  const surface other = noise(20, 20, 42);
  surface box(30, 30);
  auto frame = [&](const surface& last) {
    box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
    box.blit_copy(12, 12, 10, 10, last, 0, 0);
  };
  frame(sheet);
  box.clear();
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);  // the same: kept, not drawn
  const surface sheet_as_drawn = sheet;
  sheet.fill_rect(0, 0, 20, 20, platform::white);
  box.blit_copy(12, 12, 10, 10, other, 0, 0);  // differs: the frame is drawn for real
  surface expected(30, 30);
  expected.blit_copy(0, 0, 10, 10, sheet_as_drawn, 0, 0);
  expected.blit_copy(12, 12, 10, 10, other, 0, 0);
  EXPECT_EQ(box.pixels(), expected.pixels());
}

// A font made anew at the address of one that is gone is another font: its lines are drawn.
TEST(surface, a_font_made_again_at_the_same_address_draws_its_own_lines) {
  alignas(box_font) unsigned char place[sizeof(box_font)];
  box_font* face = new (place) box_font(0);
  surface box(40, 20);
  box.set_text_style(face, platform::white);
  box.print_at(2, 2, "ab");
  box.clear();
  std::destroy_at(face);
  face = new (place) box_font(5);
  box.set_text_style(face, platform::white);
  box.print_at(2, 2, "ab");
  surface expected(40, 20);
  face->draw(expected, 2, 2, "ab", platform::white);
  std::destroy_at(face);
  EXPECT_EQ(box.pixels(), expected.pixels());
}

// A writer may live over a present: what it wrote shows at the present after it ends, and a frame
// drawn again after a clear draws for real over what it wrote.
TEST(surface, what_a_writer_wrote_is_sent_and_drawn_over_after_it_ends) {
  const surface sheet = noise(10, 10, 51);
  surface window(40, 30);
  surface box(30, 20);
  window.add_child(box, 5, 5);
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  changes_of(window);
  {
    const surface::writer rows(box);
    changes_of(window);  // a present while the writer lives
    rows.row(15)[20] = platform::rgb(1, 2, 3);
    rows.row(4)[4] = platform::rgb(1, 2, 3);
  }
  const std::vector<platform::area> changes = changes_of(window);
  ASSERT_FALSE(changes.empty());
  EXPECT_TRUE(changes.front().x0 <= 25 && changes.front().y0 <= 20 && changes.front().x1 > 25 &&
              changes.front().y1 > 20);
  box.clear();
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  surface expected(30, 20);
  expected.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  EXPECT_EQ(box.pixels(), expected.pixels());
}

// A reader shows the pixels as they are: a clear while it reads restores them at once.
TEST(surface, a_reader_sees_a_clear_at_once) {
  const surface sheet = noise(10, 10, 52);
  surface box(20, 20, platform::rgb(7, 7, 7));
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  const surface::reader rows(box);
  box.clear();
  EXPECT_EQ(rows.row(3)[3], platform::rgb(7, 7, 7));
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  EXPECT_EQ(rows.row(3)[3], sheet.at(3, 3));
}

// A picture goes to another thread once the frames that drew from it have ended; written there
// while a surface still waits on it, the program stops rather than draw from changed pixels.
TEST(surface_DeathTest, a_picture_written_on_another_thread_while_a_frame_waits_on_it_stops_the_program) {
  surface sheet = noise(10, 10, 53);
  surface box(20, 20);
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  box.clear();
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);  // the same again: kept, waiting on the frame
  EXPECT_DEATH(std::thread([&] { sheet.fill_rect(0, 0, 10, 10, platform::white); }).join(), "another thread");

  std::vector<platform::area> parts;
  box.take_composed_changes(parts);  // the frame ends
  std::thread([&] { sheet.fill_rect(0, 0, 10, 10, platform::white); }).join();
  box.clear();
  box.blit_copy(0, 0, 10, 10, sheet, 0, 0);
  EXPECT_EQ(box.at(3, 3), platform::white);
}

}  // namespace
