#include "platform/surface.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
