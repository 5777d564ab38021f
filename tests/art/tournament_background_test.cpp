// The tournament's background seen through the battle window: its flags and poles keep clear of the
// two status panels, which the window draws over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/art.h"
#include "core/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/png_picture.h"
#include "support/artgen_runs.h"

namespace {

using platform::pixel;

int channel(pixel p, int shift) {
  return static_cast<int>((p >> shift) & 0xFF);
}
int red(pixel p) {
  return channel(p, 16);
}
int green(pixel p) {
  return channel(p, 8);
}
int blue(pixel p) {
  return channel(p, 0);
}

// Whether `p` is the sky colour `sky` with white laid over it in some measure, as a cloud is: every
// channel the same share of the way from the sky's value up to 255, give or take rounding.
bool sky_under_cloud(pixel p, pixel sky) {
  // The share read from red, which has the longest way to go in a blue sky.
  const double share = static_cast<double>(red(p) - red(sky)) / std::max(1, 255 - red(sky));
  if (share < -0.01) return false;
  for (int shift : {16, 8, 0}) {
    const double expected = channel(sky, shift) + share * (255 - channel(sky, shift));
    if (std::abs(channel(p, shift) - expected) > 2.5) return false;
  }
  return true;
}

TEST(tournament_background, only_sky_stands_behind_the_status_panels) {
  const test_support::artgen_runs& runs = test_support::artgen_twice();
  if (!runs.made) GTEST_SKIP() << test_support::no_artgen_runs;
  ASSERT_EQ(runs.exit_codes.at("run1"), 0);
  const platform::surface back =
      platform::load_picture((runs.run("run1") / core::art_path("pic_back_tournament")).string());

  // The panels where the game itself puts them on the battle window.
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  std::vector<const platform::surface::child*> panels;
  for (const platform::surface::child& box : g.frm_battle().children())
    if (box.box == &g.pics.pic_states1 || box.box == &g.pics.pic_states2) panels.push_back(&box);
  ASSERT_EQ(panels.size(), 2u);

  // The sky is one colour across each row, from blue at the top to a paler blue lower down, with
  // white clouds over it. So each row's sky is its pixel furthest from white behind either panel,
  // and every other pixel there is that colour whitened; a pole, a pennant or the crowd is not.
  for (const platform::surface::child* box : panels) {
    int faults = 0;
    std::string first;
    for (int y = box->y; y < box->y + box->box->height(); ++y) {
      pixel sky = platform::white;
      int sky_x = 0;
      for (const platform::surface::child* any : panels)
        for (int x = any->x; x < any->x + any->box->width(); ++x) {
          const pixel p = back.at(x, y);
          if (red(p) + green(p) + blue(p) < red(sky) + green(sky) + blue(sky)) {
            sky = p;
            sky_x = x;
          }
        }
      const bool blue_sky = red(sky) <= green(sky) && green(sky) <= blue(sky);
      for (int x = box->x; x < box->x + box->box->width(); ++x) {
        if (blue_sky && sky_under_cloud(back.at(x, y), sky)) continue;
        if (faults++ == 0) first = std::to_string(blue_sky ? x : sky_x) + ", " + std::to_string(y);
      }
    }
    EXPECT_EQ(faults, 0) << "behind the panel at " << box->x << ", " << box->y << ": first at " << first;
  }
}

}  // namespace
