// Tests of the shared services: the frame wait, key latches, music keep-alive and sprite copies.
#include "core/services.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {

using platform::key;

TEST(wait_ms, returns_on_time_across_the_clock_wrap) {
  test_support::scenario s;
  s.host.stop_after(0xFFFFFFFFu);
  s.host.set_clock(0xFFFFFFFFu - 30);
  core::wait_ms(s.g, 90);
  // 90 ms later the 32-bit clock has wrapped to 59.
  EXPECT_EQ(s.host.clock_ms(), 59u);
  const auto pumps = s.host.pump_count();
  core::wait_ms(s.g, 0);
  core::wait_ms(s.g, -5);
  EXPECT_EQ(s.host.pump_count(), pumps);  // no wait, no events
}

TEST(keys, a_tap_shorter_than_a_frame_is_seen_once_by_was_pressed_only) {
  test_support::scenario s;
  s.host.tap(key::confirm_key, 10, 20);
  s.host.set_clock(90);
  EXPECT_FALSE(core::key_is_down(s.g, key::confirm_key));
  // key_is_down made a query too, which consumed the memory of the tap.
  EXPECT_FALSE(core::key_was_pressed(s.g, key::confirm_key));

  s.host.tap(key::confirm_key, 100, 20);
  s.host.set_clock(180);
  EXPECT_TRUE(core::key_was_pressed(s.g, key::confirm_key));
  EXPECT_FALSE(core::key_was_pressed(s.g, key::confirm_key));
  EXPECT_TRUE(core::key_reads_up(s.g, key::confirm_key));
}

TEST(keys, latched_press_acts_once_until_released) {
  test_support::scenario s;
  s.host.press(key::confirm_key, 0);
  EXPECT_TRUE(core::take_z_press(s.g));
  s.host.advance(90);
  core::release_z_latch_if_up(s.g);
  EXPECT_FALSE(core::take_z_press(s.g));  // still held
  s.host.release(key::confirm_key, 100);
  s.host.advance(90);
  core::release_z_latch_if_up(s.g);
  s.host.press(key::confirm_key, 200);
  s.host.advance(90);
  EXPECT_TRUE(core::take_z_press(s.g));
}

TEST(music, keep_alive_replays_only_while_the_rounded_position_is_zero) {
  test_support::scenario s;
  s.host.set_track_length(core::music::field, 10.0);
  const auto frame = [&] {
    core::keep_music_playing(s.g, core::music::field);
    s.host.advance(90);
  };
  for (int i = 0; i < 12; ++i) frame();  // 0 .. 0.99 s
  // Frames at 0, .09, ... .45 round to 0 and send play again; the track keeps its start.
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music).size(), 6u);
  EXPECT_NEAR(core::get_music_position(s.g, core::music::field), 1.08, 1e-9);
  // Played to its end the track reads 0 and is started again.
  s.host.advance(9000);
  s.host.forget_calls();
  frame();
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music).size(), 1u);
  EXPECT_NEAR(core::get_music_position(s.g, core::music::field), 0.09, 1e-9);
}

TEST(sprites, the_mask_then_the_picture_draw_only_the_opaque_part_and_clip) {
  platform::surface dest(4, 1, platform::rgb(1, 2, 3));
  platform::surface sheet(2, 2, platform::white);
  sheet.set(0, 0, platform::rgb(200, 10, 10));          // picture: one red pixel, the other white ground
  sheet.set(0, 1, platform::white);                     // mask: opaque
  sheet.set(1, 1, platform::black);                     // mask: transparent
  core::draw_sprite(dest, 2, 0, 5, 5, sheet, 0, 0, 1);  // reaches past both: clipped
  EXPECT_EQ(dest.at(2, 0), platform::rgb(200, 10, 10));
  EXPECT_EQ(dest.at(3, 0), platform::rgb(1, 2, 3));
  EXPECT_EQ(dest.at(1, 0), platform::rgb(1, 2, 3));
  core::draw_sprite(dest, -1, 0, 2, 1, sheet, 0, 0, 1);  // left edge cut off
  EXPECT_EQ(dest.at(0, 0), platform::rgb(1, 2, 3));
}

}  // namespace
