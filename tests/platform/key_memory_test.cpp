// Tests of the real host's key memory: presses, auto-repeat, and keys across focus changes.
#include "platform/sdl/key_memory.h"

#include <gtest/gtest.h>

namespace {

using platform::key;
using platform::key_memory;

constexpr key z = key::confirm_key;

// The keyboard holding exactly these keys.
std::array<bool, platform::key_count> holding(std::initializer_list<key> keys) {
  std::array<bool, platform::key_count> held{};
  for (key k : keys) held[static_cast<int>(k)] = true;
  return held;
}

struct reading {
  bool down;
  bool pressed;
  bool operator==(const reading&) const = default;
};
std::ostream& operator<<(std::ostream& os, const reading& r) {
  return os << "{down " << r.down << ", pressed " << r.pressed << "}";
}

reading read(key_memory& m, key k, bool focused = true, uint32_t now = 0) {
  const auto r = m.read(k, focused, now);
  return {r.down, r.pressed_since};
}

TEST(key_memory, a_press_is_seen_once_and_the_key_stays_down_until_its_release) {
  key_memory m;
  m.key_went_down(z, false);
  EXPECT_EQ(read(m, key::cancel_key), (reading{false, false}));
  EXPECT_EQ(read(m, z), (reading{true, true}));
  EXPECT_EQ(read(m, z), (reading{true, false}));
  m.key_went_up(z, false);
  EXPECT_EQ(read(m, z), (reading{false, false}));

  // A tap over before the query still counts once.
  m.key_went_down(z, false);
  m.key_went_up(z, false);
  EXPECT_EQ(read(m, z), (reading{false, true}));
  EXPECT_EQ(read(m, z), (reading{false, false}));
}

TEST(key_memory, auto_repeat_is_never_a_press) {
  key_memory m;
  m.key_went_down(key::down, false);
  read(m, key::down);
  // SDL's own repeat mark, a repeat that arrives unmarked, and a split release and press that the
  // keyboard contradicts (it still holds the key).
  m.key_went_down(key::down, true);
  EXPECT_EQ(read(m, key::down), (reading{true, false}));
  m.key_went_down(key::down, false);
  EXPECT_EQ(read(m, key::down), (reading{true, false}));
  m.key_went_up(key::down, true);
  m.key_went_down(key::down, false);
  EXPECT_EQ(read(m, key::down), (reading{true, false}));
}

TEST(key_memory, a_key_held_across_a_move_between_the_games_windows_stays_down_and_is_no_new_press) {
  key_memory m;
  m.key_went_down(z, false);
  EXPECT_TRUE(read(m, z, true, 1000).pressed);

  // The game hides one window and shows the next: SDL makes up a release while the focus moves,
  // then the keyboard's auto-repeat arrives as a fresh key-down in the new window.
  m.window_change(1050);
  m.key_went_up(z, true);
  m.focus_lost();
  EXPECT_EQ(read(m, z, false, 1100), (reading{true, false}));  // no window has the focus yet
  m.focus_gained();
  m.keyboard_holds(holding({z}));
  m.key_went_down(z, false);
  EXPECT_EQ(read(m, z, true, 1700), (reading{true, false}));

  m.key_went_up(z, false);
  EXPECT_EQ(read(m, z, true, 1800), (reading{false, false}));
  m.key_went_down(z, false);
  EXPECT_EQ(read(m, z, true, 1900), (reading{true, true}));
}

TEST(key_memory, the_keyboard_decides_what_changed_while_no_window_of_the_game_had_the_focus) {
  key_memory m;
  m.key_went_down(key::left, false);
  m.key_went_down(key::right, false);
  m.window_change(0);
  m.focus_lost();
  // Left let go meanwhile, Up pressed meanwhile: Left reads up, Up is held but not pressed.
  m.focus_gained();
  m.keyboard_holds(holding({key::right, key::up}));
  EXPECT_EQ(read(m, key::left), (reading{false, true}));  // its press before the move still counts
  EXPECT_EQ(read(m, key::right), (reading{true, true}));
  EXPECT_EQ(read(m, key::up), (reading{true, false}));
}

TEST(key_memory, a_key_that_goes_down_as_the_focus_arrives_is_a_press_but_one_held_before_it_is_not) {
  // The focus comes to a new window of the game; the keyboard's state as it arrived follows, then
  // the key events that were queued behind it: Z going down, and the auto-repeat of an Up held
  // since before.
  key_memory m;
  m.window_change(0);
  m.focus_gained();
  m.keyboard_holds(holding({key::up}));
  m.key_went_down(z, false);
  m.key_went_down(key::up, false);
  m.key_went_up(z, false);
  EXPECT_EQ(read(m, z, true, 10), (reading{false, true}));
  EXPECT_EQ(read(m, key::up, true, 10), (reading{true, false}));
}

TEST(key_memory, without_the_focus_keys_read_up_and_presses_are_forgotten) {
  // Another program takes the focus while Up is held and pressed.
  key_memory m;
  m.key_went_down(key::up, false);
  m.focus_lost();
  EXPECT_EQ(read(m, key::up, false), (reading{false, false}));
  // Back with Up still held: down, but not a press.
  m.focus_gained();
  m.keyboard_holds(holding({key::up}));
  EXPECT_EQ(read(m, key::up), (reading{true, false}));

  // Reading any key while unfocused forgets the presses of all of them.
  key_memory unfocused;
  unfocused.key_went_down(key::down, false);
  unfocused.key_went_down(z, false);
  EXPECT_EQ(read(unfocused, key::down, false), (reading{false, false}));
  EXPECT_EQ(read(unfocused, z), (reading{false, false}));

  // A move between windows after which no window of the game takes the focus ends as a loss of it.
  key_memory stranded;
  stranded.key_went_down(z, false);
  stranded.window_change(5000);
  stranded.focus_lost();
  EXPECT_TRUE(read(stranded, z, false, 5000 + key_memory::window_change_ms - 1).down);
  EXPECT_EQ(read(stranded, z, false, 5000 + key_memory::window_change_ms), (reading{false, false}));
}

}  // namespace
