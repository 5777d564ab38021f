// Frames, cursors, markers, icons and the HP bar: the small pictures of the menus and the battle.
#include <cmath>

#include "pictures.h"

namespace artgen {

namespace {

// The outline colour shared by the status icons: the rim of each disc, the edge of the Z and that
// of the lightning bolt.
const colour ink_dark = rgbc(24, 20, 36);

// Draws a border four pixels thick, from the outside in: one dark, two light, one dark. The
// brighter top row lies on the light band, so it has to be drawn after that band.
void bevel_frame(canvas& c, int x, int y, int w, int h, colour light, colour dark) {
  c.frame_rect(x, y, w, h, 1, dark);
  c.frame_rect(x + 1, y + 1, w - 2, h - 2, 2, light);
  c.fill_rect(x + 1, y + 1, w - 2, 1, mix(light, colour{1, 1, 1}, 0.5f));
  c.frame_rect(x + 3, y + 3, w - 6, h - 6, 1, dark);
}

}  // namespace

// The seed picks the noise pattern, so panels of one size can differ in texture yet come out the
// same on every run.
platform::surface make_dark_panel(int w, int h, uint32_t seed) {
  canvas c(w, h, {0, 0, 0}, true);
  const colour top = rgbc(34, 46, 112), bottom = rgbc(12, 18, 58);
  c.fill_with([&](int x, int y) {
    // The cast keeps the division from truncating to 0 on every row. Noise of 0.5 leaves the
    // gradient as it is, since 0.9 + 0.2 * 0.5 is 1.
    const float t = static_cast<float>(y) / h;
    const float n = fractal_noise(x / 40.0f, y / 40.0f, seed, 3);
    return scale(mix(top, bottom, t), 0.9f + 0.2f * n);
  });
  c.frame_rect(0, 0, w, h, 1, rgbc(6, 8, 20));
  // The bevel starts inside the one-pixel rim and covers pixels 1 to 4 from the edge. Pixel 5
  // keeps the blue fill, which separates the bevel from the gold line at 6.
  bevel_frame(c, 1, 1, w - 2, h - 2, rgbc(196, 206, 232), rgbc(10, 12, 34));
  // A faint gold inner line to finish the frame.
  c.frame_rect(6, 6, w - 12, h - 12, 1, mix(rgbc(200, 170, 90), top, 0.45f));
  return c.picture();
}

platform::surface make_light_panel(int w, int h) {
  canvas c(w, h, {0, 0, 0}, true);
  c.fill_with([&](int x, int y) {
    const float n = fractal_noise(x / 30.0f, y / 30.0f, 77, 4);
    // Distance to the nearest side in units of 40 pixels. Ten pixels in, it is 0.25 and the shade
    // drops by 0.05 * 0.75 = 0.0375; from 40 pixels inwards the clamp ends the darkening.
    const float edge = std::min({x, y, w - 1 - x, h - 1 - y}) / 40.0f;
    return scale(rgbc(246, 239, 216), 0.93f + 0.07f * n - 0.05f * (1 - clamp01(edge)));
  });
  // The rings cover pixel 0, pixels 1 to 3, pixel 4 and pixel 7 from the edge, so two pixels of
  // paper show before the last thin line.
  c.frame_rect(0, 0, w, h, 1, rgbc(60, 40, 20));
  c.frame_rect(1, 1, w - 2, h - 2, 3, rgbc(150, 108, 60));
  c.frame_rect(4, 4, w - 8, h - 8, 1, rgbc(90, 60, 30));
  c.frame_rect(7, 7, w - 14, h - 14, 1, rgbc(190, 160, 110));
  return c.picture();
}

platform::surface make_main_background() {
  canvas c(core::art_size("main").width, core::art_size("main").height, {0, 0, 0}, true);
  // The height is captured as a float so that y / h below is not an integer division.
  c.fill_with([h = static_cast<float>(c.height())](int x, int y) {
    // A quiet tiled pattern of diamonds, so the two panels stand out.
    const int u = (x + y) % 32, v = (x - y + 1024) % 32;
    // The two families of diagonals cross into diamonds 32 pixels from tip to tip. The 1024 added
    // above is a multiple of 32, so it does not shift the pattern: (20, 12) is on a line, with u =
    // 0, while (20, 4) gives u = 24 and v = 16 and is not.
    const bool line = u == 0 || v == 0;
    const float n = fractal_noise(x / 60.0f, y / 60.0f, 5, 3);
    colour base = mix(rgbc(26, 38, 70), rgbc(44, 30, 66), y / h);
    base = scale(base, 0.85f + 0.3f * n);
    return line ? scale(base, 1.25f) : base;
  });
  return c.picture();
}

canvas make_cursor_sheet_picture() {
  canvas c(core::art_size("pic_select").width, core::art_band("pic_select"));
  // The red triangle pointing down at a monster.
  c.fill_polygon({1, 2, 27, 2, 14, 27}, [](float x, float y, float depth) {
    if (depth < 1.2f) return rgbc(70, 0, 0);
    // Light falls off to the right and downwards. At (14, 14) it is 1 - 10/30 - 12/60, about 0.47,
    // and squaring brings it to about 0.22, which keeps the bright red near the top left corner.
    const float lit = clamp01(1.0f - (x - 4) / 30.0f - (y - 2) / 60.0f);
    return mix(rgbc(170, 10, 20), rgbc(255, 110, 100), lit * lit);
  });
  c.fill_polygon({6, 5, 12, 5, 9, 11}, rgbc(255, 190, 180));
  // The orange ball.
  c.fill_ellipse(87.5f, 7.5f, 7.3f, 7.3f,
                 rounded_shade(rgbc(255, 140, 20), rgbc(110, 40, 0), 87.5f, 7.5f, 7.3f));
  c.fill_ellipse(85.3f, 5.2f, 1.6f, 1.4f, rgbc(255, 240, 200));
  return c;
}

// Draws the pictures first and turns them into a sheet afterwards, because the extra mask squares
// can only be set on the finished surface.
platform::surface make_point_sheet() {
  canvas pic(core::art_size("pic_point").width, core::art_band("pic_point"));
  auto marker = [&](int x, colour base, colour dark) {
    pic.fill_rect(x, 0, 12, 12, dark);
    for (int y = 1; y < 11; ++y)
      for (int xx = 1; xx < 11; ++xx) {
        // Runs from 0.9 at the inner top left pixel (1, 1) to 0 at (10, 10), giving a diagonal
        // shine inside the one-pixel dark border.
        const float lit = clamp01(1.0f - (xx + y) / 20.0f);
        pic.set(x + xx, y, mix(base, mix(base, colour{1, 1, 1}, 0.6f), lit));
      }
    pic.fill_rect(x + 2, 2, 3, 2, mix(base, colour{1, 1, 1}, 0.8f));
  };
  marker(0, rgbc(220, 30, 30), rgbc(70, 0, 0));
  marker(12, rgbc(40, 90, 230), rgbc(0, 10, 70));
  // The cursor takes x 24 to 45, between the blue marker and this one, so moving or resizing any
  // of them means moving its neighbours.
  marker(46, rgbc(160, 50, 210), rgbc(40, 0, 60));
  // The cursor: a yellow frame around the marker, open in the middle.
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x) {
      // The opening is 12 by 12, the size of a marker, and is skipped rather than painted.
      const bool centre = x >= 5 && x < 17 && y >= 5 && y < 17;
      if (centre) continue;
      // The lines at 4 and 17 run the whole way across, not just round the opening, so they cut
      // the yellow band into four corner squares and four side bars.
      const bool edge = x == 0 || y == 0 || x == 21 || y == 21 || x == 4 || y == 4 || x == 17 || y == 17;
      pic.set(24 + x, y, edge ? rgbc(60, 40, 0) : rgbc(255, 220, 40));
    }
  // The loop's x range of 0 to 20 is the union of two 12-pixel squares, one starting at 0 and one
  // at 9.
  platform::surface sheet = pic.sheet();
  // The game reads the blue marker's mask at x 0 and the purple one's at x 9, so those squares
  // are white as well as each marker's own.
  for (int y = 22; y < 34; ++y)
    for (int x = 0; x < 21; ++x) sheet.set(x, y, platform::white);
  return sheet;
}

canvas make_status_icons() {
  canvas c(core::art_size("pic_unusual").width, core::art_band("pic_unusual"));
  // Paints the background of slot i and returns its centre, so each symbol is placed relative to
  // its own disc and drawn over it. Slots are 23 pixels wide: slot 2 is centred at 46 + 11.5 =
  // 57.5, and radius 11 leaves half a pixel on each side.
  auto disc = [&](int i, colour base) {
    const float cx = 23 * i + 11.5f, cy = 11.5f;
    c.fill_ellipse(cx, cy, 11.0f, 11.0f, rounded_shade(base, ink_dark, cx, cy, 11.0f));
    return std::pair<float, float>{cx, cy};
  };
  const colour white{1, 1, 1};
  {  // sleep: a Z
    auto [cx, cy] = disc(0, rgbc(60, 90, 200));
    c.text_centred("Z", 15, cx, cy, white, 1, ink_dark);
  }
  {  // poison: a drop with bubbles
    auto [cx, cy] = disc(1, rgbc(140, 50, 170));
    // The triangle's base is as wide as the ellipse below and has the same colour, so the two
    // merge into one drop.
    c.fill_polygon({cx, cy - 8, cx + 5, cy + 1, cx - 5, cy + 1}, rgbc(120, 230, 90));
    c.fill_ellipse(cx, cy + 2.5f, 5.0f, 4.5f, rgbc(120, 230, 90));
    c.fill_ellipse(cx - 1.5f, cy + 1.5f, 1.5f, 1.5f, rgbc(220, 255, 200));
  }
  {  // paralysis: a lightning bolt
    auto [cx, cy] = disc(2, rgbc(240, 200, 30));
    c.fill_polygon({cx + 2, cy - 9, cx - 5, cy + 1, cx - 0.5f, cy + 1, cx - 2, cy + 9, cx + 5, cy - 2,
                    cx + 0.5f, cy - 2},
                   flat_shade(rgbc(255, 255, 220), ink_dark, 1.0f));
  }
  {  // confusion: a spiral
    auto [cx, cy] = disc(3, rgbc(240, 120, 170));
    // Two full turns. The radius ends near 8.8, which with the dot's 1.1 stays inside the disc's
    // 11, and the step is small enough for the dots to overlap into a line even at the outer end.
    for (float t = 0; t < 4 * 3.14159f; t += 0.12f) {
      const float r = 0.7f * t;
      c.fill_ellipse(cx + r * std::cos(t), cy + r * std::sin(t), 1.1f, 1.1f, white);
    }
  }
  {  // darkness: a closed eye under a dark veil
    auto [cx, cy] = disc(4, rgbc(50, 40, 60));
    c.fill_ellipse(cx, cy, 7.0f, 3.5f, rgbc(150, 140, 170));
    c.fill_ellipse(cx, cy, 2.5f, 2.5f, rgbc(10, 0, 20));
    c.fill_capsule(cx - 7, cy + 5, cx + 7, cy - 5, 1.0f, rgbc(220, 40, 60));
  }
  {  // never set in play: a plain grey disc
    auto [cx, cy] = disc(5, rgbc(140, 140, 140));
    c.fill_capsule(cx - 5, cy, cx + 5, cy, 1.2f, rgbc(230, 230, 230));
  }
  {  // burn: a flame
    auto [cx, cy] = disc(6, rgbc(200, 40, 20));
    c.fill_polygon(
        {cx, cy - 9, cx + 6, cy + 1, cx + 4, cy + 6, cx - 4, cy + 6, cx - 6, cy + 1, cx - 2, cy - 3},
        rgbc(255, 150, 30));
    c.fill_polygon({cx, cy - 3, cx + 3, cy + 3, cx, cy + 6, cx - 3, cy + 3}, rgbc(255, 240, 120));
  }
  return c;
}

canvas make_hp_frame() {
  canvas c(core::art_size("pic_border").width, core::art_band("pic_border"), {0, 0, 0}, true);
  c.fill_with([w = c.width(), h = c.height()](int x, int y) {
    if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) {
      const float lit = y < 14 ? 0.9f : 0.6f;
      return scale(rgbc(210, 200, 170), lit);
    }
    // The empty part of the bar: dark, with a shadow under its top edge.
    return scale(rgbc(40, 36, 44), y < 5 ? 0.6f : 1.0f);
  });
  // Covers the outer of the two border pixels, leaving one pixel of the light metal visible.
  c.frame_rect(0, 0, c.width(), c.height(), 1, rgbc(20, 16, 10));
  return c;
}

canvas make_hp_bar() {
  canvas c(core::art_size("pic_guage").width, core::art_band("pic_guage"), {0, 0, 0}, true);
  // The colour depends on the row alone, so all columns are alike and the bar looks the same at
  // any width it is cut to.
  c.fill_with([last = c.height() - 1](int, int y) {
    const float t = y / static_cast<float>(last);
    colour base = mix(rgbc(120, 240, 110), rgbc(20, 130, 40), t);
    if (y >= 3 && y <= 6) base = mix(base, colour{1, 1, 1}, 0.35f);
    // Comes last so that the bottom row is a solid dark edge, whatever the gradient gave.
    if (y == last) base = rgbc(10, 70, 20);
    return base;
  });
  return c;
}

canvas make_fainted_mark() {
  canvas c(core::art_size("pic_die").width, core::art_band("pic_die"));
  c.fill_ellipse(7.5f, 7.5f, 7.2f, 7.2f,
                 rounded_shade(rgbc(190, 20, 30), rgbc(60, 0, 0), 7.5f, 7.5f, 7.2f, 1.0f));
  c.fill_capsule(4.5f, 4.5f, 10.5f, 10.5f, 1.2f, rgbc(255, 255, 255));
  c.fill_capsule(10.5f, 4.5f, 4.5f, 10.5f, 1.2f, rgbc(255, 255, 255));
  return c;
}

platform::surface make_gameover() {
  canvas c(core::art_size("gameover").width, core::art_size("gameover").height, {0, 0, 0}, true);
  c.fill_with([](int x, int y) {
    const float n = fractal_noise(x / 45.0f, y / 45.0f, 404, 5);
    const float m = fractal_noise(x / 9.0f, y / 9.0f, 405, 2);
    colour base = mix(rgbc(120, 60, 20), rgbc(220, 130, 50), n);
    base = scale(base, 0.85f + 0.25f * m);
    // Offsets from the centre, scaled to reach about 1 at the sides. The brightness factor is 1 in
    // the middle, about 0.65 halfway along a side and about 0.3 in the corners.
    const float dx = (x - 366) / 366.0f, dy = (y - 298) / 298.0f;
    return scale(base, 1.0f - 0.35f * (dx * dx + dy * dy));
  });
  // The red cross, its edges roughened like paint.
  const int cx = 366, cy = 298;
  const int arm = 70;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float wobble = 6 * (fractal_noise(x / 14.0f, y / 14.0f, 406, 3) - 0.5f);
      // Negative inside the upright, whose half width is 35. At x = 390 it is 24 - 35 = -11 before
      // the wobble, well inside; at x = 402 it is 1, so the noise decides. Only the long sides are
      // roughened; the ends are cut straight by the fixed limits below.
      const float dv = std::abs(x - cx) - arm / 2.0f + wobble;
      const float dh = std::abs(y - (cy - 20)) - arm / 2.0f + wobble;
      const bool vertical = dv < 0 && y > 40 && y < 560;
      const bool horizontal = dh < 0 && x > 70 && x < 662;
      if (vertical || horizontal) {
        const float n = fractal_noise(x / 20.0f, y / 20.0f, 407, 3);
        c.set(x, y, mix(rgbc(150, 10, 10), rgbc(215, 30, 25), n));
      } else if ((dv < 3 && y > 37 && y < 563) || (dh < 3 && x > 67 && x < 665)) {
        // A dark outline up to three pixels beyond either arm. It is tested only for pixels
        // outside both arms, so no line crosses the middle where they meet.
        c.set(x, y, rgbc(80, 10, 5));
      }
    }
  // The shadow, 5 pixels right of and 6 below the lettering, must be drawn first so that the
  // bright text covers it.
  c.text_logo("GAME OVER", 92, cx + 5, cy - 14, 5, rgbc(40, 0, 0), rgbc(40, 0, 0), 4, rgbc(40, 0, 0));
  c.text_logo("GAME OVER", 92, cx, cy - 20, 5, rgbc(255, 250, 230), rgbc(240, 200, 150), 4, rgbc(50, 10, 0));
  return c.picture();
}

}  // namespace artgen
