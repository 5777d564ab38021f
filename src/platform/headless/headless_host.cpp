// The test host: a virtual clock, scripted keys and a record of every call.
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace platform {

// The surfaces are made in the order of window_id, whose value is the index into each per-window
// array.
headless_host::headless_host() {
  for (int w = 0; w < window_count; ++w) windows_[w] = surface(window_sizes[w].width, window_sizes[w].height);
}

void headless_host::press(key k, uint32_t at_ms) {
  add_event(k, {at_ms, true});
}
void headless_host::release(key k, uint32_t at_ms) {
  add_event(k, {at_ms, false});
}
// With a duration of 0 both events share one time and the release decides: the key reads up, but
// the press still counts as pressed since the last query.
void headless_host::tap(key k, uint32_t at_ms, uint32_t duration_ms) {
  press(k, at_ms);
  release(k, at_ms + duration_ms);
}

// Scripts a new tap from the pump hook whenever the period has passed. The next one is counted
// from the pump that made this one: with a period of 500, a pump at 90 presses at 91 and allows
// the next tap from 590 on.
void headless_host::press_every(key k, uint32_t period_ms, uint32_t hold_ms) {
  on_pump([k, period_ms, hold_ms, next = clock_ms()](headless_host& h) mutable {
    if (h.clock_ms() < next) return;
    // One millisecond ahead, the press is later than any query already made at this time, so the
    // next query after it still finds it as new.
    h.tap(k, h.clock_ms() + 1, hold_ms);
    next = h.clock_ms() + period_ms;
  });
}

// Events may be scripted in any order; the sorted insertion is what lets async_key_state find them
// by binary search.
void headless_host::add_event(key k, key_event e) {
  // Kept in time order; of events at the same time the one scripted last stands last, and decides.
  auto& events = script_[static_cast<int>(k)];
  const auto at = std::upper_bound(events.begin(), events.end(), e.at_ms,
                                   [](uint32_t t, const key_event& x) { return t < x.at_ms; });
  events.insert(at, e);
}

// Answers from the script alone and then moves the query mark. For a tap from 100 to 130, with
// queries at 90 and 180, the second reads up but pressed since; another query at 180 finds nothing
// new.
host::key_reading headless_host::async_key_state(key k) {
  const int i = static_cast<int>(k);
  const auto& events = script_[i];
  const auto by_time = [](uint32_t t, const key_event& x) { return t < x.at_ms; };
  // Events up to now; the latest of them says whether the key is down.
  const auto after_now = std::upper_bound(events.begin(), events.end(), now_, by_time);
  key_reading r;
  r.down = after_now != events.begin() && std::prev(after_now)->down;
  // A press since the previous query: a down event in (last query, now], or up to now at the first.
  const auto first_new =
      queried_[i] ? std::upper_bound(events.begin(), after_now, last_query_[i], by_time) : events.begin();
  r.pressed_since = std::any_of(first_new, after_now, [](const key_event& e) { return e.down; });
  last_query_[i] = now_;
  // A separate flag is needed because a last query time of 0 would shut out a press scripted at
  // time 0.
  queried_[i] = true;
  return r;
}

void headless_host::pump_events() {
  ++pumps_;
  // The hook runs first, so a close it asks for is served in this same pump.
  if (hook_) hook_(*this);
  if (close_requested_ >= 0) {
    const int w = close_requested_;
    // Cleared before the handler is called, since the handler may leave by an exception and the
    // request must not fire a second time.
    close_requested_ = -1;
    if (close_handler_ != nullptr) close_handler_(close_context_, static_cast<window_id>(w));
  }
  // The limit is tested only here, so a loop that pumps is stopped by it even if it would wait for
  // a key forever.
  if (now_ > time_limit_) throw headless_stop{"time limit"};
}

void headless_host::present(window_id w) {
  const int i = static_cast<int>(w);
  ++presents_[i];
  // As the real host: the parts sent to the screen are what last_present_parts() gives.
  if (keep_screens_) windows_[i].present_onto(screens_[i], changes_, part_);
  // Runs after the copy, so with screens kept the hook sees the picture just presented.
  if (present_hook_) present_hook_(*this, w);
}

void headless_host::show_window(window_id w) {
  visible_[static_cast<int>(w)] = true;
  calls_.push_back({call_kind::show, w, {}, now_});
}

void headless_host::hide_window(window_id w) {
  visible_[static_cast<int>(w)] = false;
  calls_.push_back({call_kind::hide, w, {}, now_});
}

void headless_host::play_music(const std::string& path) {
  // Recorded even when the track is already running and keeps its start time.
  calls_.push_back({call_kind::play_music, {}, path, now_});
  if (music_position(path) == 0.0) open_music_[path] = now_;  // not open, or played out: from the start
}

void headless_host::close_music(const std::string& path) {
  calls_.push_back({call_kind::close_music, {}, path, now_});
  open_music_.erase(path);
}

// Gives seconds since the track's start, and 0 both for a closed track and for one played out,
// which is what makes keep_music_playing start it again. A 60-second track started at 1000 ms
// reads 59 at 60000 ms and 0 from 61000 ms on. A track with no set length counts as 3600 seconds
// long.
double headless_host::music_position(const std::string& path) {
  auto it = open_music_.find(path);
  if (it == open_music_.end()) return 0.0;
  const double seconds = static_cast<double>(now_ - it->second) / 1000.0;
  auto len = track_length_.find(path);
  const double length = len == track_length_.end() ? 3600.0 : len->second;
  return seconds >= length ? 0.0 : seconds;
}

void headless_host::play_sound(const std::string& path) {
  calls_.push_back({call_kind::play_sound, {}, path, now_});
}

std::vector<std::string> headless_host::sounds() const {
  return calls_of(call_kind::play_sound);
}

// Gives the paths in call order, repeats included. Show and hide calls carry no path, so
// windows_of is the one to ask for those.
std::vector<std::string> headless_host::calls_of(call_kind kind) const {
  std::vector<std::string> out;
  for (const call& c : calls_)
    if (c.kind == kind) out.push_back(c.path);
  return out;
}

std::vector<window_id> headless_host::windows_of(call_kind kind) const {
  std::vector<window_id> out;
  for (const call& c : calls_)
    if (c.kind == kind) out.push_back(c.window);
  return out;
}

std::ostream& operator<<(std::ostream& out, window_id w) {
  // The names stand in the order of the enum's values, so a new window needs its name at the
  // matching place.
  constexpr const char* names[] = {"frm_title", "frm_main", "frm_battle", "frm_ending", "frm_gameover"};
  return out << names[static_cast<int>(w)];
}

std::ostream& operator<<(std::ostream& out, call_kind kind) {
  constexpr const char* names[] = {"play_music", "close_music", "play_sound", "show", "hide"};
  return out << names[static_cast<int>(kind)];
}

std::ostream& operator<<(std::ostream& out, const host_call& c) {
  out << c.kind << ' ';
  // Only show and hide records hold a meaningful window; the others are told by their path.
  if (c.kind == call_kind::show || c.kind == call_kind::hide)
    out << c.window;
  else
    out << c.path;
  return out << " at " << c.at_ms << " ms";
}

}  // namespace platform
