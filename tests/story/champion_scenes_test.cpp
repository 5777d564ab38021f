// Tests of the champion's reveal and defeat scenes and the final victory.
#include <gtest/gtest.h>

#include "core/services.h"
#include "story/story.h"
#include "story_fixture.h"

namespace {

using platform::call_kind;
using platform::key;
using platform::window_id;
using story_test::shown_portrait;
using story_test::story_run;

const std::string confirm = "Sound/System1.wav";
const std::string field = "Music/1.mp3";
const std::string champion = "Music/5.mp3";

bool is_music(const platform::host_call& c) {
  return c.kind == call_kind::play_music || c.kind == call_kind::close_music;
}

// The music calls in order, untimed, from the host's record.
std::vector<platform::host_call> music_calls(const platform::headless_host& host) {
  std::vector<platform::host_call> out;
  for (const auto& c : host.calls())
    if (is_music(c)) out.push_back(untimed(c));
  return out;
}

uint32_t first_call_at(const platform::headless_host& host, const platform::host_call& call) {
  for (const auto& c : host.calls())
    if (untimed(c) == call) return c.at_ms;
  return UINT32_MAX;
}

void expect_lines_fit(const story_run& s) {
  for (const auto& page : s.pages)
    for (const std::string& line : page.lines) EXPECT_LE(story_test::characters(line), 28u) << line;
}

TEST(champion_reveal_scene, reveals_the_champion_and_starts_the_champion_battle) {
  story_run s;
  s.g.scene_pending = true;
  s.g.active_slot = 2;
  s.host.show_window(window_id::frm_main);
  s.host.set_track_length(champion, 1.0);  // played out and started again while page 5 stays up
  s.z_held_from_battle(150);
  s.z_taps(400, 5);          // to page 5 at 1600
  s.z_taps(1600 + 3000, 6);  // page 5 stays up three seconds
  const core::next_screen next = story::run_scene(s.g, core::scene_id::champion_reveal);

  EXPECT_EQ(next.kind, core::screen_kind::battle);
  EXPECT_EQ(next.place, core::place_champion_battle);
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_TRUE(s.g.z_key_latch);
  EXPECT_FALSE(s.host.window_visible(window_id::frm_main));
  EXPECT_TRUE(s.host.window_visible(window_id::frm_battle));
  const auto& calls = s.host.calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(untimed(calls[calls.size() - 3]), window_call(call_kind::hide, window_id::frm_main));
  EXPECT_EQ(untimed(calls[calls.size() - 2]), window_call(call_kind::show, window_id::frm_battle));
  EXPECT_EQ(untimed(calls.back()), file_call(call_kind::play_sound, "Sound/Atack/57.wav"));

  EXPECT_EQ(s.line_counts(), (std::vector<size_t>{3, 4, 4, 4, 4, 2, 3, 3, 3, 5, 4}));
  for (const auto& page : s.pages) EXPECT_EQ(page.who, shown_portrait::guide);
  EXPECT_EQ(s.pages[0].lines[0], "おめでとうございます！");
  EXPECT_EQ(s.pages[5].lines, (std::vector<std::string>{"そう。", "今、この世界のチャンピオンは・・・・！"}));
  EXPECT_EQ(s.pages[6].lines[1], "このガイドンが、今のクイロマールなのだ！！");
  EXPECT_EQ(s.pages[10].lines.back(), "行くぞ！今こそ決戦の時！");
  expect_lines_fit(s);
  EXPECT_GE(s.pages[1].first_seen_ms, 400u);  // the held press turned nothing

  // The field music is started at once (it was not playing) and stops in the first frame of page 5,
  // when the champion's theme starts; it starts again while page 5 stays up, and the battle goes
  // on with it.
  const uint32_t page5 = s.pages[5].first_seen_ms;
  EXPECT_EQ(first_call_at(s.host, file_call(call_kind::play_music, field)), 0u);
  EXPECT_LE(first_call_at(s.host, file_call(call_kind::close_music, field)), page5);
  EXPECT_LE(first_call_at(s.host, file_call(call_kind::play_music, champion)), page5);
  EXPECT_GT(first_call_at(s.host, file_call(call_kind::play_music, champion)), s.pages[4].first_seen_ms);
  const auto music = music_calls(s.host);
  bool restarted = false;  // after the one-second theme played out, page 5 still up
  for (const auto& c : calls)
    restarted |=
        untimed(c) == file_call(call_kind::play_music, champion) && c.at_ms >= page5 + 1500 && c.at_ms < 4600;
  EXPECT_TRUE(restarted);
  EXPECT_EQ(std::count(music.begin(), music.end(), file_call(call_kind::play_music, field)), 1);
  EXPECT_EQ(std::count(music.begin(), music.end(), file_call(call_kind::close_music, champion)), 0);
  for (const auto& c : calls)
    if (is_music(c)) {
      EXPECT_LT(c.at_ms, s.pages[6].first_seen_ms);
    }
  EXPECT_TRUE(s.host.music_open(champion));
  EXPECT_FALSE(s.host.music_open(field));
}

TEST(champion_reveal_scene, leaves_the_playing_field_music_alone_until_page_5) {
  story_run s;
  s.host.play_music(field);
  s.host.set_clock(2000);
  s.host.forget_calls();
  s.z_taps(2300, 11);
  story::play_champion_reveal_scene(s.g);
  const auto music = music_calls(s.host);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0], file_call(call_kind::close_music, field));
  EXPECT_EQ(music[1], file_call(call_kind::play_music, champion));
}

TEST(champion_defeat_scene, shows_the_true_form_and_opens_the_final_battle) {
  story_run s;
  s.g.scene_pending = true;
  s.g.breeder_level = 7;
  s.host.show_window(window_id::frm_main);
  s.host.play_music(champion);  // left over from the battle, then ended
  s.host.close_music(champion);
  s.host.forget_calls();
  s.z_held_from_battle(150);
  s.z_taps(400, 16);
  bool level_reset_early = false;
  s.host.on_pump([&](platform::headless_host&) {
    s.look();
    level_reset_early |= s.g.breeder_level != 7 && s.pages.size() < 16;
  });
  const core::next_screen next = story::run_scene(s.g, core::scene_id::champion_defeat);

  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_FALSE(s.g.scene_pending);
  EXPECT_EQ(s.g.breeder_level, 6);
  EXPECT_FALSE(level_reset_early);
  EXPECT_EQ(s.line_counts(), (std::vector<size_t>{1, 1, 2, 3, 4, 2, 3, 4, 3, 2, 2, 4, 3, 4, 3, 3}));
  EXPECT_EQ(s.pages[0].lines[0], "・・！！");
  EXPECT_EQ(s.pages[1].lines[0], "・・・・・！！？");
  for (size_t p = 0; p < s.pages.size(); ++p) {
    const shown_portrait want = p < 10    ? shown_portrait::guide
                                : p == 10 ? shown_portrait::none
                                          : shown_portrait::boss;
    EXPECT_EQ(s.pages[p].who, want) << "page " << p;
  }
  expect_lines_fit(s);
  // Silent until page 10, the champion's theme from there (every frame of the page closes the field
  // music and plays the theme while its position still rounds to 0), the field music at the end.
  const auto music = music_calls(s.host);
  ASSERT_GE(music.size(), 4u);
  EXPECT_EQ(music[0], file_call(call_kind::close_music, field));
  EXPECT_EQ(music[1], file_call(call_kind::play_music, champion));
  for (size_t i = 2; i + 2 < music.size(); ++i)
    EXPECT_TRUE(music[i] == file_call(call_kind::close_music, field) ||
                music[i] == file_call(call_kind::play_music, champion))
        << music[i];
  EXPECT_EQ(music[music.size() - 2], file_call(call_kind::close_music, champion));
  EXPECT_EQ(music.back(), file_call(call_kind::play_music, field));
  EXPECT_GE(first_call_at(s.host, file_call(call_kind::play_music, champion)), s.pages[9].first_seen_ms);
  EXPECT_LE(first_call_at(s.host, file_call(call_kind::play_music, champion)), s.pages[10].first_seen_ms);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>(16, confirm));
}

TEST(final_victory_scene, flickers_back_to_the_guide_and_rolls_the_ending) {
  story_run s;
  s.g.scene_pending = true;
  s.host.show_window(window_id::frm_main);
  s.host.play_music(field);
  s.z_held_from_battle(150);
  s.z_taps(400, 3);  // the third, at 1000, starts the flicker
  // Presses during the flicker are not counted; this one is still held when it ends.
  s.host.tap(key::confirm_key, 1500, 100);
  s.host.press(key::confirm_key, 3900);
  s.host.release(key::confirm_key, 4400);
  s.z_taps(4700, 10);
  s.host.on_pump([&](platform::headless_host&) { s.look(); });
  EXPECT_EQ(story::run_scene(s.g, core::scene_id::final_victory).kind, core::screen_kind::ending);

  EXPECT_TRUE(s.g.scene_pending);
  EXPECT_TRUE(s.host.window_visible(window_id::frm_ending));
  EXPECT_FALSE(s.host.window_visible(window_id::frm_main));
  EXPECT_EQ(s.line_counts(), (std::vector<size_t>{1, 3, 1, 2, 2, 3, 3, 5, 4, 4, 2, 3, 3}));
  EXPECT_EQ(s.pages[0].lines[0], "・・・・く・・そ・・。");
  EXPECT_EQ(s.pages[12].lines[2].rfind("　　　　", 0), 0u);
  EXPECT_NE(s.pages[12].lines[2].rfind("　　　　　", 0), 0u);
  for (size_t p = 0; p < s.pages.size(); ++p)
    EXPECT_EQ(s.pages[p].who, p < 3 ? shown_portrait::boss : shown_portrait::guide) << "page " << p;
  expect_lines_fit(s);

  // The turn to page 3 sounds after the 3,020 ms flicker; the held press after it turns nothing.
  std::vector<uint32_t> sound_times;
  for (const auto& c : s.host.calls())
    if (c.kind == call_kind::play_sound) sound_times.push_back(c.at_ms);
  ASSERT_EQ(sound_times.size(), 13u);
  EXPECT_GE(sound_times[2], 1000u + 3020u);
  EXPECT_LT(sound_times[2], 1000u + 3020u + 100u);
  EXPECT_EQ(s.pages[3].first_seen_ms / 10, sound_times[2] / 10);
  EXPECT_GE(sound_times[3], 4700u);
  EXPECT_LT(sound_times[1] - 700u, 100u);  // every other turn sounds at once

  // At the end: the field music closed, the ending window shown before the main window is hidden.
  const auto& calls = s.host.calls();
  std::vector<platform::host_call> tail;
  for (const auto& c : calls)
    if (c.at_ms >= sound_times.back() && c.kind != call_kind::play_sound) tail.push_back(untimed(c));
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(std::vector<platform::host_call>(tail.begin(), tail.begin() + 3),
            (std::vector<platform::host_call>{file_call(call_kind::close_music, field),
                                              window_call(call_kind::show, window_id::frm_ending),
                                              window_call(call_kind::hide, window_id::frm_main)}));
}

}  // namespace
