// The test host: a virtual millisecond clock that waits advance, keys from a script, and a record
// of every music, sound and window call. No display and no audio device.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/surface.h"

namespace platform {

// One call the game made on the host, as the headless host records it.
enum class call_kind : uint8_t { play_music, close_music, play_sound, show, hide };
struct host_call {
  call_kind kind{};
  window_id window{};  // of show and hide
  std::string path;    // of the music and sound calls
  uint32_t at_ms = 0;
  friend bool operator==(const host_call&, const host_call&) = default;
};
// A call as a test expects it: the time left at 0, to compare with an untimed record.
inline host_call window_call(call_kind kind, window_id w) {
  return {kind, w, {}, 0};
}
inline host_call file_call(call_kind kind, std::string path) {
  return {kind, {}, std::move(path), 0};
}
inline host_call untimed(host_call c) {
  c.at_ms = 0;
  return c;
}
std::ostream& operator<<(std::ostream& out, window_id w);
std::ostream& operator<<(std::ostream& out, call_kind kind);
std::ostream& operator<<(std::ostream& out, const host_call& c);

// Thrown from pump_events when the test's stop condition holds or the time limit passes, to get
// out of loops that never return by themselves.
struct headless_stop {
  std::string reason;
};

class headless_host : public host {
 public:
  headless_host();

  // --- the script ---
  void press(key k, uint32_t at_ms);
  void release(key k, uint32_t at_ms);
  // Down at at_ms, up again duration_ms later.
  void tap(key k, uint32_t at_ms, uint32_t duration_ms = 1);
  // Runs at every event pump (a test can press keys when a screen is reached, or stop).
  void on_pump(std::function<void(headless_host&)> hook) { hook_ = std::move(hook); }
  // Sets the pump hook to press k from the next pump on, every period_ms, each press held hold_ms:
  // presses often enough answer every wait for a key.
  void press_every(key k, uint32_t period_ms, uint32_t hold_ms = 100);
  // Throws headless_stop from the next pump once the virtual clock passes this time.
  void stop_after(uint32_t ms) { time_limit_ = ms; }
  void set_clock(uint32_t ms) { now_ = ms; }
  void advance(uint32_t ms) { now_ += ms; }
  // Asks the close handler to act at the next pump, as a window's close box would.
  void request_close(window_id w) { close_requested_ = static_cast<int>(w); }
  // Keeps each window's picture as a screen would show it: a present takes the parts the window
  // says changed and composes only those onto the kept picture, as the real host does, and so ends
  // the frame there. Off by default: most tests look at the surfaces themselves.
  void keep_screens() { keep_screens_ = true; }
  const surface& screen(window_id w) const { return screens_[static_cast<int>(w)]; }
  // The parts of the screen the last present composed anew.
  const std::vector<area>& last_present_parts() const { return changes_; }
  // Runs after every present, with the window presented.
  void on_present(std::function<void(headless_host&, window_id)> hook) { present_hook_ = std::move(hook); }
  // How long a music file plays before it ends (default: an hour).
  void set_track_length(const std::string& path, double seconds) { track_length_[path] = seconds; }

  // --- the record ---
  using call = host_call;
  const std::vector<call>& calls() const { return calls_; }
  std::vector<std::string> sounds() const;  // paths of play_sound in order
  // Paths of the music or sound calls of one kind, in order.
  std::vector<std::string> calls_of(call_kind kind) const;
  // Windows of the show or hide calls, in order.
  std::vector<window_id> windows_of(call_kind kind) const;
  void forget_calls() { calls_.clear(); }
  bool music_open(const std::string& path) const { return open_music_.count(path) != 0; }
  const std::vector<std::string>& errors() const { return errors_; }
  uint64_t pump_count() const { return pumps_; }
  uint64_t present_count(window_id w) const { return presents_[static_cast<int>(w)]; }

  // --- host ---
  uint32_t clock_ms() override { return now_; }
  void pump_events() override;
  void wait_for_event(uint32_t) override { now_ += 1; }
  void set_close_handler(close_handler handler, void* context) override {
    close_handler_ = handler;
    close_context_ = context;
  }
  key_reading async_key_state(key k) override;
  surface& window_surface(window_id w) override { return windows_[static_cast<int>(w)]; }
  void show_window(window_id w) override;
  void hide_window(window_id w) override;
  bool window_visible(window_id w) const override { return visible_[static_cast<int>(w)]; }
  void present(window_id w) override;
  void play_music(const std::string& path) override;
  void close_music(const std::string& path) override;
  double music_position(const std::string& path) override;
  void play_sound(const std::string& path) override;
  void report_error(const std::string& text) override { errors_.push_back(text); }

 private:
  struct key_event {
    uint32_t at_ms;
    bool down;
  };
  void add_event(key k, key_event e);

  uint32_t now_ = 0;
  std::array<std::vector<key_event>, key_count> script_;
  std::array<uint32_t, key_count> last_query_{};
  std::array<bool, key_count> queried_{};
  std::array<surface, window_count> windows_;
  std::array<bool, window_count> visible_{};
  std::array<uint64_t, window_count> presents_{};
  bool keep_screens_ = false;
  std::array<surface, window_count> screens_;
  std::vector<area> changes_;
  std::vector<pixel> part_;
  std::function<void(headless_host&, window_id)> present_hook_;
  std::vector<call> calls_;
  std::map<std::string, uint32_t> open_music_;  // path -> clock at which it started playing
  std::map<std::string, double> track_length_;
  std::vector<std::string> errors_;
  std::function<void(headless_host&)> hook_;
  uint32_t time_limit_ = 600000;
  int close_requested_ = -1;
  close_handler close_handler_ = nullptr;
  void* close_context_ = nullptr;
  uint64_t pumps_ = 0;
};

}  // namespace platform
