#include "platform/sdl/key_memory.h"

#include <gtest/gtest.h>

namespace {

using platform::key;
using platform::key_memory;

bool pressed(key_memory& m, key k, bool focused = true, bool down = false) {
  return m.read(k, focused, down).pressed_since;
}

TEST(key_memory, a_press_is_seen_once_by_the_next_query_of_that_key) {
  key_memory m;
  m.key_went_down(key::confirm_key);
  EXPECT_FALSE(pressed(m, key::cancel_key));
  const auto first = m.read(key::confirm_key, true, false);
  EXPECT_FALSE(first.down);
  EXPECT_TRUE(first.pressed_since);
  EXPECT_FALSE(pressed(m, key::confirm_key));
  EXPECT_TRUE(m.read(key::confirm_key, true, true).down);
}

TEST(key_memory, without_the_focus_keys_read_up_and_presses_are_forgotten) {
  key_memory held;
  EXPECT_FALSE(held.read(key::left, false, true).down);

  key_memory lost;
  lost.key_went_down(key::up);
  lost.focus_lost();
  EXPECT_FALSE(pressed(lost, key::up));

  // Reading any key while unfocused forgets the presses of all of them.
  key_memory read_unfocused;
  read_unfocused.key_went_down(key::down);
  read_unfocused.key_went_down(key::confirm_key);
  EXPECT_FALSE(pressed(read_unfocused, key::down, false));
  EXPECT_FALSE(pressed(read_unfocused, key::confirm_key));
}

}  // namespace
