// The real host's event handling, on SDL's window-less video driver: events are pushed into SDL's
// queue as the keyboard would put them there.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(sdl_host, a_key_down_that_ends_a_wait_is_seen_by_the_next_key_reading) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl_host host;
  host.show_window(window_id::frm_main);
  host.pump_events();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_z;
  e.key.keysym.scancode = SDL_SCANCODE_Z;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  host.wait_for_event(5000);
  EXPECT_TRUE(host.async_key_state(key::confirm_key).pressed_since);
}

}  // namespace
}  // namespace platform
