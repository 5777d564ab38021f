// The real host: five SDL windows, the keyboard, the millisecond clock, and music and sound through
// SDL_mixer.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/key_memory.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/surface.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class sdl_host : public host {
 public:
  // Throws std::runtime_error when SDL or its video cannot start. Without audio the game runs
  // silent.
  sdl_host();
  ~sdl_host() override;
  sdl_host(const sdl_host&) = delete;
  sdl_host& operator=(const sdl_host&) = delete;

  uint32_t clock_ms() override;
  void pump_events() override;
  void wait_for_event(uint32_t timeout_ms) override;
  void set_close_handler(close_handler handler, void* context) override {
    close_handler_ = handler;
    close_context_ = context;
  }
  key_reading async_key_state(key k) override;
  surface& window_surface(window_id w) override { return surfaces_[static_cast<int>(w)]; }
  void show_window(window_id w) override;
  void hide_window(window_id w) override;
  bool window_visible(window_id w) const override { return visible_[static_cast<int>(w)]; }
  void present(window_id w) override;
  void play_music(const std::string& path) override { audio_->play_music(path); }
  void close_music(const std::string& path) override { audio_->close_music(path); }
  double music_position(const std::string& path) override { return audio_->music_position(path); }
  void play_sound(const std::string& path) override { audio_->play_sound(path); }
  void report_error(const std::string& text) override;
  // The same with one text in the window and another on the standard error.
  void report_error(const std::string& shown, const std::string& logged);

 private:
  void close_requested(window_id w);
  int window_of(uint32_t sdl_window_id) const;
  // Feeds a key event to the key memory; false when it is not a key event.
  bool note_key_event(const SDL_Event& e);
  key_memory::held_keys keys_held() const;
  // The six keys in an X keymap.
  std::array<bool, key_count> keys_in(const char (&map)[32]) const;
  void show_error_window(const std::string& text);

  std::array<SDL_Window*, window_count> windows_{};
  std::array<surface, window_count> surfaces_;
  std::array<bool, window_count> visible_{};
  // What each window last put on the screen, so that a frame that changed nothing is not sent again.
  std::array<surface, window_count> presented_;
  // The changed parts of a window's frame, and one of them composed here to be compared with what
  // the window showed.
  std::vector<area> changes_;
  std::vector<pixel> frame_;
  key_memory keys_;
  // The X display, where SDL runs on X11: the keyboard's own state is asked there.
  void* x_display_ = nullptr;
  std::unique_ptr<sdl_audio> audio_;
  close_handler close_handler_ = nullptr;
  void* close_context_ = nullptr;
};

}  // namespace platform
