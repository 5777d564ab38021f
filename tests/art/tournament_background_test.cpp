// The tournament's background seen through the battle window: its flags and poles keep clear of the
// two status panels, which the window draws over it.
#include <gtest/gtest.h>

#include <string>

#include "core/art.h"
#include "core/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/png_picture.h"
#include "support/artgen_runs.h"

#ifdef QUILLOMAR_ARTGEN

namespace {

using platform::pixel;

int red(pixel p) {
  return (p >> 16) & 0xFF;
}
int green(pixel p) {
  return (p >> 8) & 0xFF;
}
int blue(pixel p) {
  return p & 0xFF;
}

TEST(tournament_background, only_sky_stands_behind_the_status_panels) {
  const test_support::artgen_runs& runs = test_support::artgen_twice();
  ASSERT_EQ(runs.exit_codes.at("run1"), 0);
  const platform::surface back =
      platform::load_picture((runs.run("run1") / core::art_path("pic_back_tournament")).string());

  // The panels where the game itself puts them on the battle window.
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  int panels = 0;
  for (const platform::surface::child& box : g.frm_battle().children()) {
    if (box.box != &g.pics.pic_states1 && box.box != &g.pics.pic_states2) continue;
    ++panels;
    // The sky runs from blue to white and its clouds are white: red <= green <= blue everywhere
    // in it, and nowhere in a pole, a pennant of most colours or the crowd.
    int faults = 0;
    std::string first;
    for (int y = box.y; y < box.y + box.box->height(); ++y)
      for (int x = box.x; x < box.x + box.box->width(); ++x) {
        const pixel p = back.at(x, y);
        if (red(p) <= green(p) && green(p) <= blue(p)) continue;
        if (faults++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    EXPECT_EQ(faults, 0) << "behind the panel at " << box.x << ", " << box.y << ": first at " << first;
  }
  EXPECT_EQ(panels, 2);
}

}  // namespace

#endif
