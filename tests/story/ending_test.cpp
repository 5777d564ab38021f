// Tests of the credits and the game-over screen.
#include <gtest/gtest.h>

#include "core/services.h"
#include "flow/start.h"
#include "platform/sdl/ttf_font.h"
#include "story/story.h"
#include "story_fixture.h"
#include "support/installed_font.h"

namespace {

using platform::call_kind;
using platform::key;
using platform::window_id;
using test_support::scenario;

// One credits page: its captions in print order, empty ones included, and the clock at the first
// pump that saw it.
struct shown_credits {
  std::vector<std::string> captions;
  uint32_t first_seen_ms;
};

// Every credits page as it first showed on the ending window, and when.
struct ending_run : scenario {
  // Only consecutive repeats are dropped, so a wrap from the last page back to page 0 would add a
  // sixteenth entry.
  std::vector<shown_credits> shown;
  // The handler captures this, so a run must stay where it was built: a copy or move would leave
  // the handler writing to the old object.
  ending_run() {
    host.show_window(window_id::frm_ending);
    host.on_pump([this](platform::headless_host&) {
      std::vector<std::string> now;
      for (const auto& line : g.frm_ending().printed()) now.push_back(line.text);
      // A window with nothing printed is skipped, so the time before the first page gives no
      // entry.
      if (!now.empty() && (shown.empty() || shown.back().captions != now))
        shown.push_back({now, host.clock_ms()});
    });
  }
  // The ending does not return by itself; the host's stop at ms, thrown through run_ending, is
  // what ends the run.
  void run_until(uint32_t ms) {
    host.stop_after(ms);
    EXPECT_THROW(story::run_ending(g), platform::headless_stop);
  }
};

const std::string the_end = "The END";

TEST(ending, credits_pages_show_in_order_for_their_times) {
  ending_run s;
  // No key does anything in the ending.
  for (uint32_t t = 50; t < 100000; t += 700)
    for (key k : {key::confirm_key, key::cancel_key, key::left, key::down}) s.host.tap(k, t, 200);
  // The last page is due at 98550, so this leaves it over 21 seconds in which a further page
  // change would show up.
  s.run_until(120000);

  ASSERT_EQ(s.shown.size(), 15u);
  // Fourteen times for fifteen pages: the last one stays up and has none.
  const uint32_t on_screen[14] = {5090, 5090, 5090, 5090,  5090, 5090,  5090,
                                  5090, 5090, 6290, 15090, 7590, 16090, 7590};
  uint32_t expected = 90;
  for (size_t p = 0; p < s.shown.size(); ++p) {
    // Within the few milliseconds that the waits' pumps take.
    EXPECT_GE(s.shown[p].first_seen_ms, expected) << "page " << p;
    // The slack grows by 5 ms a page because the delays add up: page 0 may show from 90 to 95,
    // page 14 from 98550 to 98625. No page may be early.
    EXPECT_LE(s.shown[p].first_seen_ms, expected + 5 * (p + 1)) << "page " << p;
    if (p < 14) expected += on_screen[p];
  }
  // Checks the table itself: 90 + 9 * 5090 + 6290 + 15090 + 7590 + 16090 + 7590.
  EXPECT_EQ(expected, 98550u);

  using v = std::vector<std::string>;
  EXPECT_EQ(s.shown[0].captions, (v{"制作", "ヴォルテキ", "", ""}));
  EXPECT_EQ(s.shown[1].captions, (v{"制作期間", "約１０ヶ月", "", ""}));
  EXPECT_EQ(s.shown[9].captions, (v{"", "And You....", "", ""}));
  EXPECT_EQ(s.shown[10].captions, (v{"", the_end, "", ""}));
  EXPECT_EQ(s.shown[11].captions, (v{"", "パーティを竜系のモンスター", "で埋めて、戦うと・・・・？", ""}));
  EXPECT_EQ(s.shown[12].captions, (v{"", the_end, "(ホントに)", ""}));
  EXPECT_EQ(s.shown[13].captions, (v{"", "セルザーナ、ゼイバーズ", "が出現する！", ""}));
  EXPECT_EQ(s.shown[14].captions, (v{"", the_end, "(ホントのホント)", ""}));

  // The asset credits: headings, and 1, 2, 3, 3, 3, 2, 3 provider lines, each ending in " 様", two
  // of them credited twice.
  const char* headings[] = {"キャラ素材", "アニメ素材",          "音楽素材", "効果音素材", "効果音素材",
                            "効果音素材", "背景・ウィンドウ素材"};
  const size_t providers[] = {1, 2, 3, 3, 3, 2, 3};
  std::vector<std::string> all;
  for (int p = 2; p <= 8; ++p) {
    const auto& c = s.shown[p].captions;
    EXPECT_EQ(c[0], headings[p - 2]);
    for (size_t line = 1; line <= 3; ++line) {
      if (line <= providers[p - 2]) {
        // The suffix is four bytes in UTF-8, a space and a three-byte character, so a longer line
        // has a name before it.
        EXPECT_GT(c[line].size(), 4u);
        EXPECT_EQ(c[line].substr(c[line].size() - 4), " 様") << c[line];
        all.push_back(c[line]);
      } else {
        EXPECT_EQ(c[line], "") << "page " << p;
      }
    }
  }
  EXPECT_EQ(all.size(), 17u);
  EXPECT_EQ(s.shown[3].captions[2], s.shown[4].captions[2]);
  EXPECT_EQ(s.shown[4].captions[3], s.shown[6].captions[3]);
  std::sort(all.begin(), all.end());
  // Seventeen lines less the two repeats checked above; unique drops only neighbours, hence the
  // sort.
  EXPECT_EQ(std::unique(all.begin(), all.end()) - all.begin(), 15);
}

TEST(ending, last_page_stays_for_an_hour_with_the_music_kept_going) {
  ending_run s;
  // Sixty seconds is far shorter than the hour, so the track has to be started again many times.
  s.host.set_track_length("Music/1.mid", 60.0);
  s.run_until(3600000);
  // The counter stops at the last page: nothing is shown again, nothing wraps back to page 0.
  ASSERT_EQ(s.shown.size(), 15u);
  EXPECT_EQ(s.shown.back().captions[2], "(ホントのホント)");
  std::vector<std::string> now;
  for (const auto& line : s.g.frm_ending().printed()) now.push_back(line.text);
  EXPECT_EQ(now, s.shown.back().captions);
  // Started in the first pass, and again after each time the one-minute track has played out.
  const auto plays = s.host.calls();
  std::vector<uint32_t> starts;
  for (const auto& c : plays)
    if (untimed(c) == file_call(call_kind::play_music, "Music/1.mid")) starts.push_back(c.at_ms);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front(), 90u);
  // Within the last 100 seconds of the hour, so the restarts went on to the end.
  EXPECT_GT(starts.back(), 3500000u);
  EXPECT_TRUE(s.host.music_open("Music/1.mid"));
  EXPECT_TRUE(s.host.sounds().empty());
}

TEST(ending, closing_the_window_during_a_wait_ends_the_program) {
  ending_run s;
  s.host.set_close_handler([](void* g, window_id w) { flow::form_unload(*static_cast<core::game*>(g), w); },
                           &s.g);
  // 7000 falls inside the second page's wait, which runs from about 5180 to 10270. No stop time is
  // set, so the close request is what ends this run.
  s.host.on_pump([&](platform::headless_host& h) {
    if (h.clock_ms() == 7000) h.request_close(window_id::frm_ending);
  });
  EXPECT_THROW(story::run_ending(s.g), core::program_end);
  // The wait is cut short within 2 ms, not played out to the page's end.
  EXPECT_LE(s.host.clock_ms(), 7002u);
  EXPECT_FALSE(s.host.music_open("Music/1.mid"));
}

TEST(ending, labels_are_centred_in_white_on_black) {
  if (const std::string why = test_support::font_missing(); !why.empty()) GTEST_SKIP() << why;
  // The game keeps plain pointers to both fonts, so they are declared before the run and outlive
  // it.
  const platform::ttf_font heading = platform::ttf_font::open_default(64);
  const platform::ttf_font line = platform::ttf_font::open_default(48);
  ending_run s;
  s.g.ending_heading_font = &heading;
  s.g.ending_line_font = &line;
  s.run_until(1000);  // page 0: "制作" over the author's name
  const platform::surface& w = s.g.frm_ending();
  // The lit columns of each label's band: centred on the window's middle, nothing outside the band.
  auto lit_span = [&](int top, int bottom) {
    // These starting values survive when the band is all black, giving a right edge of -1, which
    // the checks below use as the sign of an empty band.
    int left = w.width(), right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < w.width(); ++x)
        if (w.at(x, y) != platform::black) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return std::pair{left, right};
  };
  for (int top : {144, 256}) {
    const auto [left, right] = lit_span(top, top + 65);
    ASSERT_GE(right, left) << "label at " << top;
    EXPECT_NEAR((left + right) / 2.0, 366.0, 4.0) << "label at " << top;
  }
  EXPECT_EQ(lit_span(0, 144).second, -1);
  EXPECT_EQ(lit_span(344, 596).second, -1);  // the two empty labels
  // The heading's face is the larger one.
  const auto [hl, hr] = lit_span(144, 209);
  // Two full-width characters take about 128 columns at size 64 but only about 96 at 48, so 100
  // tells the faces apart.
  EXPECT_GT(hr - hl, 100);
}

TEST(game_over, sounds_once_waits_eight_seconds_and_ends_the_program) {
  scenario s;
  // Starting away from zero shows that the eight seconds count from entry: 5000 + 8000 = 13000.
  // The two key taps fall inside the wait and must not shorten it.
  s.host.set_clock(5000);
  s.host.tap(key::confirm_key, 6000, 500);
  s.host.tap(key::cancel_key, 7000, 500);
  EXPECT_THROW(story::end_game_over(s.g), core::program_end);
  EXPECT_EQ(s.host.clock_ms(), 13000u);
  // Exactly two calls, both at the entry time: the window is shown first, then the sound plays,
  // and nothing follows during the wait.
  ASSERT_EQ(s.host.calls().size(), 2u);
  EXPECT_EQ(s.host.calls()[0], (platform::host_call{call_kind::show, window_id::frm_gameover, {}, 5000}));
  EXPECT_EQ(s.host.calls()[1], (platform::host_call{call_kind::play_sound, {}, "Sound/GameOver.wav", 5000}));
}

}  // namespace
