// The rules by which the real host reads the six keys, kept apart from SDL so they can be tested.
// The host feeds it the keyboard's events; a key is down from its key-down event to its key-up
// event, and a press is a key going down from up, seen once by the next query of that key.
//
// Two kinds of events must not make presses: auto-repeat (a key-down while the key is down, or a
// key-up the keyboard itself contradicts), and the releases SDL makes up when the focus moves.
// The game moving between its own windows is no loss of focus: a key held across it stays down.
// Without the keyboard focus every key reads up and what was pressed is forgotten, so keys typed
// into other programs never act in the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace platform {

class key_memory {
 public:
  // What the keyboard itself holds, where the host can ask it.
  using held_keys = std::optional<std::array<bool, key_count>>;

  // How long a move between the game's windows may go without one of them taking the focus
  // before it counts as a loss of focus.
  static constexpr uint32_t window_change_ms = 1000;

  void key_went_down(key k, bool auto_repeat) {
    bool& down = down_[index(k)];
    if (!down && !auto_repeat) pressed_[index(k)] = true;
    down = true;
  }
  // still_held: the keyboard still holds the key (SDL's made-up release, or a split auto-repeat).
  void key_went_up(key k, bool still_held) {
    if (!still_held) down_[index(k)] = false;
  }

  bool down(key k) const { return down_[index(k)]; }

  // The game hides or shows one of its windows.
  void window_change(uint32_t now_ms) {
    changing_windows_ = true;
    change_started_ms_ = now_ms;
  }
  // The keyboard's state as the focus arrived follows in its own event (keyboard_holds), in order
  // with the key events queued behind it.
  void focus_gained() { changing_windows_ = false; }
  // The keyboard's own word on the keys, at this point of the stream of key events. A key that
  // went up or down while no window of ours had the focus takes it, but a key found down is held,
  // not pressed; a key-down that comes after it is a press.
  void keyboard_holds(const std::array<bool, key_count>& held) { down_ = held; }
  void focus_lost() {
    if (!changing_windows_) forget();
  }

  host::key_reading read(key k, bool focused, uint32_t now_ms) {
    if (changing_windows_ && now_ms - change_started_ms_ >= window_change_ms) changing_windows_ = false;
    if (!focused && !changing_windows_) {
      forget();
      return {};
    }
    bool& pressed = pressed_[index(k)];
    const host::key_reading r{down_[index(k)], pressed};
    pressed = false;
    return r;
  }

 private:
  static int index(key k) { return static_cast<int>(k); }
  void forget() {
    pressed_.fill(false);
    down_.fill(false);
  }

  std::array<bool, key_count> down_{};
  std::array<bool, key_count> pressed_{};
  bool changing_windows_ = false;
  uint32_t change_started_ms_ = 0;
};

}  // namespace platform
