// The services every loop shares: frame wait, music and sound, keys and latches, sprites, pages.
#include "core/services.h"

#include <cctype>
#include <cstdlib>

#include "core/art_catalogue.h"
#include "core/numbers.h"

namespace core {

namespace {

// The X latch clears in a frame in which X reads up; only the frame's opening does it.
void release_x_latch_if_up(game& g) {
  // The check is a query of the key, and a tap since the previous query does not count as up, so
  // the latch then stays set until the next check.
  if (key_reads_up(g, key::cancel_key)) g.x_key_latch = false;
}

}  // namespace

void pump_events(game& g) {
  g.host.pump_events();
}

// The time is tested before any pump, so a wait of 0 or less returns at once and pumps nothing.
// For the wrap: a start of 4294967290 and a clock now at 10 give an elapsed time of 16.
void wait_ms(game& g, int32_t ms) {
  const uint32_t start = g.host.clock_ms();
  for (;;) {
    const uint32_t elapsed = g.host.clock_ms() - start;  // wraps in 32 bits
    // The test for ms <= 0 comes first because a negative ms cast to unsigned would be a huge
    // wait. Past this line elapsed is below ms, so the subtraction for the sleep cannot wrap.
    if (ms <= 0 || elapsed >= static_cast<uint32_t>(ms)) return;
    g.host.pump_events();
    g.host.wait_for_event(static_cast<uint32_t>(ms) - elapsed);
  }
}

void open_frame(game& g, const frame_opening& how) {
  if (how.order == frame_order::pump_then_wait) pump_events(g);
  wait_ms(g, frame_period_ms);
  if (how.music != nullptr) keep_music_playing(g, *how.music);
  if (how.order == frame_order::wait_then_pump) pump_events(g);
  // This query uses up the memory of a tap, so in such a loop a later key_was_pressed for Z in the
  // same frame sees the key only if it is still down.
  if (how.release_z) release_z_latch_if_up(g);
  if (how.release_x) release_x_latch_if_up(g);
}

double get_music_position(game& g, const std::string& path) {
  return g.host.music_position(path);
}

void keep_music_playing(game& g, const std::string& path) {
  // Half rounds to even, so a position of 0.5 gives 0 and 0.6 gives 1. A track that has just begun
  // therefore still reads 0, and play_music is called for it again in those frames.
  g.music_position = static_cast<int16_t>(round_half_even(get_music_position(g, path)));
  if (g.music_position == 0) play_music(g, path);
}

void play_music(game& g, const std::string& path) {
  g.host.play_music(path);
}
void close_music(game& g, const std::string& path) {
  g.host.close_music(path);
}
void play_sound(game& g, const std::string& path) {
  g.host.play_sound(path);
}

// This too is a query: it ignores a press since the last one but still uses up the memory of it.
bool key_is_down(game& g, key k) {
  return g.host.async_key_state(k).down;
}

bool key_was_pressed(game& g, key k) {
  const auto r = g.host.async_key_state(k);
  // A held key reads true in every frame, so a menu that steps on this repeats while the key stays
  // down.
  return r.down || r.pressed_since;
}

bool key_reads_up(game& g, key k) {
  return !key_was_pressed(g, k);
}

void release_z_latch_if_up(game& g) {
  if (key_reads_up(g, key::confirm_key)) g.z_key_latch = false;
}

bool take_z_press(game& g) {
  // A set latch ends the test before the key is queried, which leaves a remembered press for the
  // release check to see.
  if (g.z_key_latch || !key_is_down(g, key::confirm_key)) return false;
  g.z_key_latch = true;
  return true;
}

bool take_x_press(game& g) {
  if (g.x_key_latch || !key_is_down(g, key::cancel_key)) return false;
  g.x_key_latch = true;
  return true;
}

void draw_sprite(platform::surface& dest, int x, int y, int width, int height, const platform::surface& sheet,
                 int sx, int sy, int band_height) {
  // Where the mask is white, the OR whitens the ground and the AND leaves the picture's colour;
  // where the mask is black and the picture white, the ground stays as it was.
  dest.blit_or_and(x, y, width, height, sheet, sx, sy + band_height, sx, sy);
}

void draw_ball_cursor(game& g, platform::surface& dest, int x, int y) {
  draw_sprite(dest, x, y, 15, 15, g.pics.pic_select, 80, 0, known_art_band("pic_select"));
}

void draw_triangle_cursor(game& g, platform::surface& dest, int x, int y) {
  constexpr int band = known_art_band("pic_select");
  draw_sprite(dest, x, y, 28, band, g.pics.pic_select, 0, 0, band);
}

void draw_guide_portrait(game& g) {
  constexpr int width = known_art_size("pic_guide").width, band = known_art_band("pic_guide");
  draw_sprite(g.pics.pic_menu, 23, 55, width, band, g.pics.pic_guide, 0, 0, band);
}

void draw_boss_portrait(game& g) {
  draw_sprite(g.pics.pic_menu, 23, 44, 91, 85, g.pics.pic_monster[guide_true_form], 0, 0, 85);
}

// Draws onto pic_menu without clearing or presenting it; advance_page does the clearing.
void dialogue_page(game& g, const std::vector<std::string>& lines, portrait who) {
  if (who == portrait::guide) draw_guide_portrait(g);
  if (who == portrait::boss) draw_boss_portrait(g);
  g.pics.pic_menu.set_print_position(130, 40);
  for (const std::string& line : lines) g.pics.pic_menu.print(line);
}

bool advance_page(game& g) {
  // Unlike take_z_press, this accepts a tap that ended before the query.
  if (g.z_key_latch || !key_was_pressed(g, key::confirm_key)) return false;
  g.pics.pic_menu.clear();
  play_sound(g, sound::confirm);
  g.z_key_latch = true;
  return true;
}

void close_all_music(game& g) {
  // Each track is closed whether or not it is playing, so close_music has to accept one that is
  // not open.
  for (const std::string* path : {&music::field, &music::wild_battle, &music::tournament, &music::champion,
                                  &music::ending, &music::colosseum})
    close_music(g, *path);
}

void close_battle_music(game& g) {
  close_all_music(g);
  close_music(g, music::rare);
  close_music(g, music::final_battle);
}

}  // namespace core
