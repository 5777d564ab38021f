// The services every loop of the game shares: the frame wait, music and sound, the key tests and
// latched presses, the masked sprite copy and the message window's pages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/asset_paths.h"
#include "core/game.h"

namespace core {

using platform::key;

// Returns after at least ms milliseconds of the host clock, pumping window events meanwhile. The
// difference wraps in 32 bits, so a clock passing 2^32 does not stall it. Between pumps it sleeps
// until the deadline or the next window event instead of spinning.
void wait_ms(game& g, int32_t ms);
// The wait of one frame, where a loop gives no other.
inline constexpr int32_t frame_period_ms = 90;
void pump_events(game& g);

// How a loop opens each of its frames. Each loop has its own order of pump and wait, and some keep
// their music or release their latches there; the keys are read after the opening.
enum class frame_order : uint8_t { pump_then_wait, wait_then_pump };
struct frame_opening {
  frame_order order = frame_order::pump_then_wait;
  // Kept playing right after the wait (keep_music_playing); none when null.
  const std::string* music = nullptr;
  // The per-frame release checks, Z's before X's, after both pump and wait.
  bool release_z = false;
  bool release_x = false;
};
void open_frame(game& g, const frame_opening& how);

double get_music_position(game& g, const std::string& path);
// Once per frame: starts the track again when its rounded position is 0.
void keep_music_playing(game& g, const std::string& path);
void play_music(game& g, const std::string& path);
void close_music(game& g, const std::string& path);
void play_sound(game& g, const std::string& path);

// Down at this moment.
bool key_is_down(game& g, key k);
// Down now or pressed since the previous query of this key; the query consumes that memory.
bool key_was_pressed(game& g, key k);
// Up and not pressed since the previous query (the platform's reading of 0).
bool key_reads_up(game& g, key k);

// The per-frame release check: the Z latch clears in a frame in which Z reads up.
void release_z_latch_if_up(game& g);
// A latched press: taken when the latch is clear and the key is down; taking it sets the latch.
bool take_z_press(game& g);
bool take_x_press(game& g);

// The masked copy: the mask (band_height below the picture) ORed in, then the picture ANDed.
void draw_sprite(platform::surface& dest, int x, int y, int width, int height, const platform::surface& sheet,
                 int sx, int sy, int band_height);

// The two cursors of pic_select: the ball (15 x 15 at x 80) and the red down triangle (28 x 29 at x 0).
void draw_ball_cursor(game& g, platform::surface& dest, int x, int y);
void draw_triangle_cursor(game& g, platform::surface& dest, int x, int y);

void draw_guide_portrait(game& g);
void draw_boss_portrait(game& g);

enum class portrait : uint8_t { guide, boss, none };
// One page of the message window: the portrait, then up to five lines from x 130, y 40.
void dialogue_page(game& g, const std::vector<std::string>& lines, portrait who = portrait::guide);
// The page turn: on a fresh press of Z (latch clear, key_was_pressed) clears pic_menu, plays the
// page sound, sets the latch and returns true. The scene runs its own release check.
bool advance_page(game& g);

// The close lists: every window's, and the battle window's two more.
void close_all_music(game& g);
void close_battle_music(game& g);

}  // namespace core
