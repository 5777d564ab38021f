// Tests of the error report's line breaking and layout.
#include "platform/error_report.h"

#include <gtest/gtest.h>

#include "platform/sdl/ttf_font.h"
#include "support/installed_font.h"

namespace platform {
namespace {

// Ten pixels for every character, whatever its width in bytes.
int ten_per_character(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return 10 * n;
}

TEST(error_report, lines_break_at_the_texts_own_breaks_then_at_blanks_then_between_characters) {
  struct case_ {
    std::string text;
    std::vector<std::string> lines;
  };
  const case_ cases[] = {
      {"セーブデータを読み込めません。\nData/2.dat：壊れています",
       {"セーブデータを読み込", "めません。", "Data/2.dat", "：壊れています"}},
      {"あいうえおかきくけこさ", {"あいうえおかきくけこ", "さ"}},
      {"the file is too long", {"the file", "is too", "long"}},
      {"Data/save/very/long/path", {"Data/save/", "very/long/", "path"}},
      {"", {""}},
  };
  for (const case_& c : cases) EXPECT_EQ(break_lines(c.text, 100, ten_per_character), c.lines) << c.text;
}

TEST(error_report, the_page_prints_the_whole_report_in_the_games_font_within_its_width) {
  if (const std::string why = test_support::font_missing(); !why.empty()) GTEST_SKIP() << why;
  const platform::ttf_font face = platform::ttf_font::open_default(surface::line_height);
  const std::string reason =
      "1行目が長すぎます（最大 4096 バイト）。ファイルが壊れているか、別のファイルです。";
  const surface page = compose_error_report("セーブデータを読み込めません。\nData/2.dat：" + reason, face);

  ASSERT_GE(page.printed().size(), 3u);
  EXPECT_EQ(page.printed()[0].text, "セーブデータを読み込めません。");
  std::string rest;
  for (size_t i = 1; i < page.printed().size(); ++i) {
    const printed_line& line = page.printed()[i];
    EXPECT_EQ(line.x, error_report_margin);
    EXPECT_EQ(line.y, error_report_margin + static_cast<int>(i) * surface::line_height);
    EXPECT_LE(face.text_width(line.text), error_report_width - 2 * error_report_margin) << line.text;
    rest += line.text;
  }
  // Every character is there but the blanks the lines broke at.
  const auto without_blanks = [](std::string s) {
    std::erase(s, ' ');
    return s;
  };
  EXPECT_EQ(without_blanks(rest), without_blanks("Data/2.dat：" + reason));
  EXPECT_EQ(page.height(),
            2 * error_report_margin + static_cast<int>(page.printed().size()) * surface::line_height);
  // The text is drawn, not only recorded: some pixel of the first line is the text's white.
  bool drawn = false;
  for (int x = error_report_margin; x < error_report_width && !drawn; ++x)
    for (int y = error_report_margin; y < error_report_margin + surface::line_height; ++y)
      drawn = drawn || page.at(x, y) == white;
  EXPECT_TRUE(drawn);
}

TEST(error_report, an_underscore_is_drawn_where_it_stands_and_the_rest_of_the_line_is_as_before) {
  if (const std::string why = test_support::font_missing(); !why.empty()) GTEST_SKIP() << why;
  // At these sizes full hinting flattens the face's underscore to nothing; a report would name
  // "Art/pic menu.png" for the picture it cannot read.
  for (int size : {16, surface::line_height}) {
    const platform::ttf_font face = platform::ttf_font::open_default(size);
    surface line(200, size + 4), underscore(200, size + 4), expected(200, size + 4);
    face.draw(line, 0, 0, "Art/pic_menu.png", white);
    const int x0 = face.text_width("Art/pic"), x1 = face.text_width("Art/pic_");
    face.draw(underscore, x0, 0, "_", white);
    int ink = 0;
    for (int y = 0; y < underscore.height(); ++y)
      for (int x = x0; x < x1; ++x) ink += underscore.at(x, y) != black;
    EXPECT_GE(ink, x1 - x0 - 2) << "size " << size;
    // The line is the same line with a blank there, and the underscore drawn over it.
    face.draw(expected, 0, 0, "Art/pic menu.png", white);
    face.draw(expected, x0, 0, "_", white);
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x)
        ASSERT_EQ(line.at(x, y), expected.at(x, y)) << "size " << size << " at " << x << "," << y;
  }
}

TEST(error_report, a_report_too_long_for_the_screen_ends_in_an_ellipsis) {
  if (const std::string why = test_support::font_missing(); !why.empty()) GTEST_SKIP() << why;
  const platform::ttf_font face = platform::ttf_font::open_default(surface::line_height);
  const surface page = compose_error_report(std::string(5000, 'a'), face);
  ASSERT_EQ(page.printed().size(), static_cast<size_t>(error_report_max_lines));
  const std::string& last = page.printed().back().text;
  EXPECT_EQ(last.substr(last.size() - std::string("…").size()), "…");
  EXPECT_LE(face.text_width(last), error_report_width - 2 * error_report_margin);
}

}  // namespace
}  // namespace platform
