// The one interface between the game and the machine it runs on. The game calls nothing else:
// the SDL host runs it in real windows, the headless host runs it in tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

class surface;

// The six keys the game reads; nothing else is ever polled.
enum class key : uint8_t { confirm_key, cancel_key, left, up, right, down };
inline constexpr int key_count = 6;

// The five top-level windows.
enum class window_id : uint8_t { frm_title, frm_main, frm_battle, frm_ending, frm_gameover };
inline constexpr int window_count = 5;

// Each window's client area, by window_id: both hosts make their windows to these sizes.
struct window_size {
  int width = 0;
  int height = 0;
};
inline constexpr std::array<window_size, window_count> window_sizes{{
    {732, 596},  // frm_title
    {732, 596},  // frm_main
    {730, 594},  // frm_battle
    {732, 596},  // frm_ending
    {732, 596},  // frm_gameover
}};
constexpr window_size size_of(window_id w) {
  return window_sizes[static_cast<int>(w)];
}

// What a window's close box asks of the game. The handler never returns (it throws program_end).
using close_handler = void (*)(void* context, window_id which);

class host {
 public:
  virtual ~host() = default;

  // Millisecond clock; wraps at 2^32 like the game expects.
  virtual uint32_t clock_ms() = 0;
  // Lets pending window events run (the close box among them).
  virtual void pump_events() = 0;
  // Sleeps until the next window event or until timeout_ms have passed, whichever comes first, so
  // a waiting game costs next to nothing; the events that woke it have run when it returns, so a
  // key read next sees the key-down that ended the wait. The headless host steps its virtual clock
  // by one millisecond, the finest step at which its script can change anything.
  virtual void wait_for_event(uint32_t timeout_ms) = 0;
  virtual void set_close_handler(close_handler handler, void* context) = 0;

  // Two readings of one key: down right now, and pressed since the previous query of this key
  // (the query consumes that memory).
  struct key_reading {
    bool down = false;
    bool pressed_since = false;
  };
  virtual key_reading async_key_state(key k) = 0;

  // The window's own surface (its client area). Picture boxes are child surfaces of it.
  virtual surface& window_surface(window_id w) = 0;
  virtual void show_window(window_id w) = 0;
  virtual void hide_window(window_id w) = 0;
  virtual bool window_visible(window_id w) const = 0;
  // Puts the window's surface and its visible children on the screen.
  virtual void present(window_id w) = 0;

  // Music by path: play continues an open track or opens and starts it; close stops and forgets.
  virtual void play_music(const std::string& path) = 0;
  virtual void close_music(const std::string& path) = 0;
  // Seconds into the track; 0 when it is not open, and 0 again once it has played to its end.
  virtual double music_position(const std::string& path) = 0;
  // One channel of sound effects: a new sound cuts the old one. A missing file is silent.
  virtual void play_sound(const std::string& path) = 0;

  // A condition the game cannot go on from (a damaged save): shows the report to the player.
  virtual void report_error(const std::string& text) = 0;
};

}  // namespace platform
