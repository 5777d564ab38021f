// The eight battle backgrounds, from a sunny meadow to the final battle's dark ground. Both monsters
// stand on y 350, so each place has a lit patch of ground there.
#include <cmath>
#include <vector>

#include "pictures.h"

namespace artgen {

namespace {

// Paints each scene on one canvas from back to front: sky and ground, then the features chosen by
// index, and last the light under the monsters, so a later call covers or tints an earlier one.
// The random helpers share one generator seeded from the index; an extra draw anywhere shifts what
// follows it in that scene. The noise textures take seeds of their own and don't move with it.
// This row splits sky from ground, and the canvas has to be taller than it.
constexpr int horizon = 262;

struct theme {
  colour sky_top, sky_low;
  colour far, far_dark;  // distant hills or walls
  // far_height is in pixels above the horizon. A far_rough of 0 gives a level top, and larger
  // values darken the band's patches more.
  float far_height, far_rough;
  colour ground_near, ground_far;
  // Spread of brightness around the plain ground colour: 0.3 varies it between 0.85 and 1.15
  // times.
  float ground_grain;
};

// The position in this table is the index that make_battle_background switches on, so entries and
// cases have to be reordered together.
const theme themes[8] = {
    // meadow
    {rgbc(90, 160, 240), rgbc(200, 230, 250), rgbc(120, 180, 110), rgbc(80, 140, 90), 50, 0.6f,
     rgbc(90, 160, 60), rgbc(150, 200, 100), 0.15f},
    // forest edge
    {rgbc(110, 160, 210), rgbc(220, 230, 210), rgbc(60, 110, 80), rgbc(30, 70, 50), 80, 0.8f,
     rgbc(60, 120, 40), rgbc(100, 150, 70), 0.22f},
    // rocky canyon at dusk
    {rgbc(90, 70, 140), rgbc(250, 160, 90), rgbc(170, 100, 70), rgbc(110, 60, 50), 130, 1.2f,
     rgbc(140, 100, 70), rgbc(190, 140, 100), 0.3f},
    // dark cavern
    {rgbc(20, 10, 30), rgbc(60, 40, 80), rgbc(50, 35, 65), rgbc(30, 20, 40), 170, 1.4f, rgbc(50, 45, 60),
     rgbc(80, 70, 90), 0.35f},
    // volcano
    {rgbc(40, 5, 10), rgbc(200, 60, 20), rgbc(60, 30, 30), rgbc(30, 15, 15), 150, 1.0f, rgbc(50, 35, 35),
     rgbc(90, 60, 50), 0.35f},
    // tournament stadium
    {rgbc(70, 140, 230), rgbc(190, 220, 250), rgbc(150, 140, 160), rgbc(110, 100, 120), 120, 0.0f,
     rgbc(200, 170, 110), rgbc(225, 200, 140), 0.12f},
    // colosseum at sunset
    {rgbc(60, 40, 110), rgbc(240, 140, 80), rgbc(190, 160, 130), rgbc(130, 100, 80), 150, 0.0f,
     rgbc(170, 140, 110), rgbc(200, 175, 140), 0.2f},
    // the final battle
    {rgbc(5, 0, 10), rgbc(70, 10, 50), rgbc(30, 10, 30), rgbc(15, 5, 15), 120, 1.5f, rgbc(30, 20, 35),
     rgbc(55, 35, 60), 0.4f},
};

void sky_and_ground(canvas& c, const theme& t, uint32_t seed) {
  const int w = c.width(), h = c.height();
  c.fill_with([&](int x, int y) {
    if (y < horizon) {
      const float k = static_cast<float>(y) / horizon;
      // Squaring holds the upper colour longer: halfway down, the sky is only a quarter of the way
      // to sky_low.
      return mix(t.sky_top, t.sky_low, k * k);
    }
    const float k = static_cast<float>(y - horizon) / (h - horizon);
    // The grain widens towards the viewer, from 20 px per noise cell at the horizon to 80 px at
    // the bottom edge, which gives the ground its depth.
    const float grain = fractal_noise(x / (20.0f + 60 * k), y / 10.0f, seed, 4);
    // The root does the reverse of the sky's square: a quarter of the way down, the ground is
    // already half ground_near.
    colour g = mix(t.ground_far, t.ground_near, std::sqrt(k));
    g = scale(g, 1 - t.ground_grain / 2 + t.ground_grain * grain);
    return g;
  });
  (void)w;
}

// A band of distant hills or walls whose top follows the noise.
void far_band(canvas& c, const theme& t, uint32_t seed) {
  for (int x = 0; x < c.width(); ++x) {
    // With y fixed the noise is a curve along x, so each column gets one height and neighbouring
    // columns join into a ridge.
    const float n = fractal_noise(x / 90.0f, 0.5f, seed, 4);
    // The ridge keeps at least 40% of far_height: with 50 the top lies between y 212 and 242. A
    // level band takes the full height.
    const int top = horizon - static_cast<int>(t.far_height * (0.4f + 0.6f * (t.far_rough > 0 ? n : 1.0f)));
    for (int y = std::max(top, 0); y < horizon; ++y) {
      const float k = static_cast<float>(y - top) / std::max(horizon - top, 1);
      const float shade = fractal_noise(x / 25.0f, y / 25.0f, seed + 1, 3);
      c.set(x, y, mix(t.far, t.far_dark, clamp01(0.3f * k + 0.6f * shade * t.far_rough)));
    }
  }
}

// Where the two monsters stand: a soft lit ellipse on the ground.
void stands(canvas& c, colour tint) {
  // The centres, x 215 and 585, and the row 351 are fixed pixels, so they have to follow if the
  // monsters are moved.
  for (float cx : {215.0f, 585.0f}) {
    for (int y = 330; y < 372; ++y)
      for (int x = static_cast<int>(cx - 110); x < cx + 110; ++x) {
        const float u = (x - cx) / 105.0f, v = (y - 351) / 18.0f;
        const float d = u * u + v * v;
        // The tint is 35% at the centre and fades to nothing at the rim, so the ellipse shows no
        // edge.
        if (d < 1 && c.inside(x, y)) c.set(x, y, mix(c.at(x, y), tint, 0.35f * (1 - d)));
      }
  }
}

void clouds(canvas& c, rng& r, int n, colour col, float alpha) {
  for (int k = 0; k < n; ++k) {
    // A cloud is six puffs scattered around one point. Each is blended over the last, so the cloud
    // is densest where they overlap.
    const float x = r.range(0, c.width()), y = r.range(30, horizon - 90);
    for (int p = 0; p < 6; ++p) {
      const float px = x + r.range(-40, 40), py = y + r.range(-8, 8), rx = r.range(18, 40);
      for (int yy = static_cast<int>(py - rx); yy < py + rx; ++yy)
        for (int xx = static_cast<int>(px - rx * 1.6f); xx < px + rx * 1.6f; ++xx) {
          if (!c.inside(xx, yy)) continue;
          const float u = (xx - px) / (rx * 1.6f), v = (yy - py) / (rx * 0.7f);
          const float d = u * u + v * v;
          // Squaring d keeps a puff nearly solid until close to its rim: at d 0.5 it still has 75%
          // of alpha.
          if (d < 1) c.set(xx, yy, mix(c.at(xx, yy), col, alpha * (1 - d * d)));
        }
    }
  }
}

void trees(canvas& c, rng& r, int n, colour leaf, float y_base, float size) {
  for (int k = 0; k < n; ++k) {
    // y is the foot of the trunk. x may fall 20 px outside the canvas, so some trees are cut by
    // its edge.
    const float x = r.range(-20, c.width() + 20), s = size * r.range(0.7f, 1.3f),
                y = y_base + r.range(-6, 10);
    // The trunk reaches up to 0.3 s, past the lowest tier's base at 0.25 s, so no gap shows
    // between wood and leaves.
    c.fill_rect(static_cast<int>(x - s * 0.06f), static_cast<int>(y - s * 0.3f),
                std::max(2, static_cast<int>(s * 0.12f)), static_cast<int>(s * 0.3f), rgbc(70, 45, 25));
    for (int tier = 0; tier < 3; ++tier) {
      // For s = 90 the tiers' bases lie 22.5, 42.3 and 62.1 px above the foot, with half widths of
      // 40.5, 31.5 and 22.5. Each tier is 36 px tall, so the next one, drawn later, covers its
      // tip.
      const float ty = y - s * 0.25f - tier * s * 0.22f, tw = s * (0.45f - tier * 0.1f);
      c.fill_polygon({x - tw, ty, x, ty - s * 0.4f, x + tw, ty},
                     flat_shade(scale(leaf, 0.9f + 0.1f * tier), scale(leaf, 0.5f), 1.0f));
    }
  }
}

void rocks(canvas& c, rng& r, int n, colour base, float y0, float y1) {
  for (int k = 0; k < n; ++k) {
    // Rocks grow towards the viewer: the factor is 0.6 at the horizon and 1.1 a hundred pixels
    // below it.
    const float x = r.range(0, c.width()), y = r.range(y0, y1),
                s = r.range(6, 16) * (0.6f + (y - horizon) / 200.0f);
    c.fill_ellipse(x, y, s * 1.5f, s, rounded_shade(base, scale(base, 0.4f), x, y, s * 1.5f, 1.0f));
  }
}

void stars(canvas& c, rng& r, int n) {
  for (int k = 0; k < n; ++k) {
    const int x = r.below(c.width()), y = r.below(horizon - 60);
    // Mixing 40 to 100% towards white varies the brightness and lets the sky's colour through the
    // fainter stars.
    c.set(x, y, mix(c.at(x, y), colour{1, 1, 1}, r.range(0.4f, 1.0f)));
  }
}

void embers(canvas& c, rng& r, int n, colour col) {
  for (int k = 0; k < n; ++k) {
    const float x = r.range(0, c.width()), y = r.range(40, c.height() - 20);
    c.fill_ellipse(x, y, r.range(0.8f, 2.0f), r.range(0.8f, 2.0f), mix(col, colour{1, 1, 0.6f}, r.unit()));
  }
}

// Where the battle window puts its two status panels. The tournament's flags keep clear of them:
// a pennant between the panels would poke out, and a pole under one would look like its stilt.
struct box {
  int x, y, w, h;
};
constexpr box status_panels[2] = {{16, 8, 310, 124}, {400, 8, 310, 124}};
// With these panels the bottom is y 132 and the gap runs from x 326 to 400, centred on 363. The
// pennants, the banner and the top of the crowd are derived from these values and move with the
// panels.
constexpr int panels_bottom = status_panels[0].y + status_panels[0].h;
constexpr int gap_left = status_panels[0].x + status_panels[0].w, gap_right = status_panels[1].x;

// Rows of seats filled with a crowd of coloured dots, down to a wall round the arena.
void crowd_stands(canvas& c, int top, colour wall) {
  for (int y = top; y < horizon; ++y)
    for (int x = 0; x < c.width(); ++x) {
      // A row is 9 px high with dots 5 px high, 4 px wide and 7 px apart, shifted 5 px per row so
      // that they don't line up in columns.
      const int row = (y - top) / 9;
      colour base = scale(wall, 0.8f + 0.04f * (row % 2));
      if ((y - top) % 9 < 5 && (x + row * 5) % 7 < 4)
        base = hsv(static_cast<float>((x / 7 * 37 + row * 91) % 360), 0.55f, 0.85f);
      c.set(x, y, base);
    }
  // The wall covers the lowest 14 px of seats, so it has to be painted after them.
  c.fill_rect(0, horizon - 14, c.width(), 14, scale(wall, 0.6f));
  c.fill_rect(0, horizon - 14, c.width(), 2, scale(wall, 1.2f));
}

// Pennants on short poles along the stands' rim, from just below the panels to the top row, four
// to each side of the banner's mast.
void rim_pennants(canvas& c, rng& r, int top) {
  const float pole_top = panels_bottom + 6, mast = (gap_left + gap_right) / 2.0f;
  for (int k = 0; k < 8; ++k) {
    // For a mast at 363 the poles stand at x 303, 218, 133 and 48 on the left and 423, 508, 593
    // and 678 on the right.
    const float x = mast + (k < 4 ? -1 : 1) * (60 + (k % 4) * 85.0f);
    c.fill_rect(static_cast<int>(x), static_cast<int>(pole_top), 2, top + 2 - static_cast<int>(pole_top),
                rgbc(80, 70, 60));
    // Hues are 45 degrees apart with less than 20 of jitter, so neighbouring pennants keep
    // distinct colours.
    c.fill_polygon({x + 2, pole_top, x + 22, pole_top + 5, x + 2, pole_top + 10},
                   hsv(k * 45.0f + r.range(0, 20), 0.8f, 0.95f));
  }
}

// The tournament's banner, on a mast in the open sky between the two panels.
void banner_mast(canvas& c, int top) {
  // The 12 px margin on each side keeps the cloth off the panels: a gap of 74 px leaves a half
  // width of 25.
  const float mx = (gap_left + gap_right) / 2.0f, half = (gap_right - gap_left) / 2.0f - 12;
  const float bar = 26, hem = 104;
  // The mast goes in first so that the cloth hangs in front of it, and it ends 2 px inside the
  // crowd to leave no gap.
  c.fill_rect(static_cast<int>(mx) - 1, static_cast<int>(bar) - 8, 3, top - static_cast<int>(bar) + 10,
              rgbc(90, 75, 55));
  c.fill_ellipse(mx + 0.5f, bar - 9, 3.5f, 3.5f, rgbc(240, 200, 60));  // the finial
  c.fill_capsule(mx - half - 2, bar, mx + half + 2, bar, 1.6f, rgbc(110, 90, 60));
  const colour cloth = rgbc(180, 30, 45), trim = rgbc(245, 205, 70);
  // The fourth point lifts the middle of the hem by 14 px, which cuts the swallowtail.
  c.fill_polygon({mx - half, bar, mx + half, bar, mx + half, hem, mx, hem - 14, mx - half, hem},
                 flat_shade(cloth, trim, 2.0f));
  // A gold star, the winner's mark.
  std::vector<float> star;
  for (int k = 0; k < 10; ++k) {
    // Ten corners 36 degrees apart, alternating between radius 15 and 6.5. The start at -pi/2
    // points up because y grows downwards.
    const float a = -1.5708f + 3.14159f * k / 5, rad = k % 2 ? 6.5f : 15.0f;
    star.push_back(mx + rad * std::cos(a));
    star.push_back(bar + 36 + rad * std::sin(a));
  }
  c.fill_polygon(star, trim);
}

// Strings of little flags draped along the wall round the arena.
void bunting(canvas& c) {
  const colour flags[4] = {rgbc(230, 50, 50), rgbc(250, 210, 60), rgbc(60, 120, 220), rgbc(250, 250, 245)};
  const auto string_y = [](float x) {
    const float t = std::fmod(x, 146.0f) / 146.0f;
    return horizon - 13 + 28 * t * (1 - t);  // sagging 7 px between its posts
  };
  int n = 0;
  // The flags come before the string, whose pixels then cover their upper edges and run unbroken
  // from post to post.
  for (float x = 0; x < c.width(); x += 9, ++n)
    c.fill_polygon({x - 3.5f, string_y(x), x + 3.5f, string_y(x), x, string_y(x) + 8}, flags[n % 4]);
  for (int x = 0; x < c.width(); ++x)
    c.set(x, static_cast<int>(string_y(static_cast<float>(x))), rgbc(60, 50, 40));
}

void arches(canvas& c, int top, colour stone) {
  const int w = c.width();
  for (int y = top; y < horizon; ++y)
    for (int x = 0; x < w; ++x) {
      const int cell = 70, ax = x % cell;
      // u is -1 to 1 across an opening of 44 px in the middle of each 70 px cell.
      const float u = (ax - cell / 2.0f) / 22.0f;
      const int arch_top = top + 40;
      // The rounded head: at the centre the opening starts just below arch_top, at the sides 22 px
      // lower. It stops 20 px above the horizon, which leaves a sill of stone.
      const bool opening = y > arch_top - static_cast<int>(22 * std::sqrt(std::max(0.0f, 1 - u * u))) + 22 &&
                           std::abs(u) < 1 && y < horizon - 20;
      const float n = fractal_noise(x / 6.0f, y / 6.0f, 600, 2);
      colour s = scale(stone, 0.85f + 0.2f * n);
      // Courses are 16 px high with joints every 24 px, shifted 12 px per course like laid brick.
      // The opening is tested afterwards, so no joint crosses it.
      if ((y - top) % 16 == 0 || ((x + ((y - top) / 16) * 12) % 24 == 0)) s = scale(stone, 0.7f);
      if (opening) s = scale(rgbc(50, 30, 30), 0.8f + 0.3f * n);
      c.set(x, y, s);
    }
  c.fill_rect(0, top - 4, w, 6, scale(stone, 0.65f));
}

void torches(canvas& c, int y) {
  for (int k = 0; k < 6; ++k) {
    // y is the top of the shaft. The flames rise above it, and the small bright one is painted
    // second because it lies within the large one.
    const float x = 60 + k * 125.0f;
    c.fill_rect(static_cast<int>(x - 2), y, 5, 26, rgbc(60, 40, 20));
    c.fill_ellipse(x, y - 8, 7, 12, rgbc(255, 140, 30));
    c.fill_ellipse(x, y - 5, 4, 7, rgbc(255, 230, 120));
  }
}

void lightning(canvas& c, rng& r, float x, float y) {
  // Each of the nine pieces drops 18 to 30 px, so a bolt ends 162 to 270 px below its start. The
  // thin pale core goes over the wide violet stroke.
  for (int k = 0; k < 9; ++k) {
    const float nx = x + r.range(-30, 30), ny = y + r.range(18, 30);
    c.fill_capsule(x, y, nx, ny, 2.2f, rgbc(200, 150, 255));
    c.fill_capsule(x, y, nx, ny, 0.9f, rgbc(255, 240, 255));
    x = nx;
    y = ny;
  }
}

}  // namespace

platform::surface make_battle_background(int index, int w, int h) {
  // index has to be 0 to 7, since it picks the table entry directly; 7 is the scene under default.
  const theme& t = themes[index];
  // An opaque canvas has no unset pixels, so the soft edges of shapes mix with the background
  // instead of being cut at half coverage.
  canvas c(w, h, {0, 0, 0}, true);
  rng r(700 + index);
  sky_and_ground(c, t, 710 + index);
  switch (index) {
    case 0:
      clouds(c, r, 5, {1, 1, 1}, 0.85f);
      far_band(c, t, 720);
      for (int k = 0; k < 160; ++k) {
        const float x = r.range(0, w), y = r.range(horizon + 10, h);
        c.fill_ellipse(x, y, 1.6f, 1.6f, k % 3 ? rgbc(255, 250, 150) : rgbc(250, 170, 200));
      }
      break;
    case 1:
      clouds(c, r, 3, {1, 1, 1}, 0.6f);
      far_band(c, t, 721);
      // The far, small trees go first so that the six large ones, 56 px lower, stand in front.
      trees(c, r, 26, rgbc(40, 100, 50), horizon + 4, 90);
      trees(c, r, 6, rgbc(30, 80, 40), horizon + 60, 150);
      break;
    case 2:
      clouds(c, r, 3, rgbc(255, 200, 170), 0.5f);
      far_band(c, t, 722);
      for (int k = 0; k < 3; ++k) {  // mesas
        // One mesa per 250 px with up to 40 px of jitter, so they spread over the picture instead
        // of bunching up.
        const float x = 120 + k * 250 + r.range(-40, 40), top = horizon - r.range(140, 190);
        c.fill_polygon({x - 70, static_cast<float>(horizon), x - 50, top, x + 50, top, x + 70,
                        static_cast<float>(horizon)},
                       flat_shade(rgbc(160, 90, 60), rgbc(90, 50, 40), 1.5f));
        c.fill_rect(static_cast<int>(x - 50), static_cast<int>(top), 100, 6, rgbc(190, 120, 80));
      }
      rocks(c, r, 24, rgbc(150, 110, 80), horizon + 10, h - 10);
      break;
    case 3:
      far_band(c, t, 723);
      for (int k = 0; k < 30; ++k) {  // stalactites
        const float x = r.range(0, w), len = r.range(30, 120);
        c.fill_polygon({x - 12, 0, x + 12, 0, x, len}, flat_shade(rgbc(60, 45, 75), rgbc(25, 15, 35), 1.0f));
      }
      for (int k = 0; k < 18; ++k) {  // glowing fungi
        const float x = r.range(0, w), y = r.range(horizon + 5, h - 10);
        c.fill_ellipse(x, y, 10, 10, rgbc(40, 80, 90));
        c.fill_ellipse(x, y - 4, 6, 4, rgbc(120, 255, 220));
      }
      rocks(c, r, 16, rgbc(70, 60, 85), horizon + 10, h - 10);
      break;
    case 4: {
      // The volcano stands between the two status panels, so its crater stays in view.
      far_band(c, t, 724);
      // These are plain numbers, not taken from the panel constants: a change to the panels means
      // moving the volcano by hand. The crater's rim lies 10 px below the panels' bottom of 132.
      const float vx = 365, top = 142;
      for (int k = 0; k < 7; ++k) {  // smoke
        // Each puff is 18 px higher, 5 px larger and 4 px further right: from y 128 and radius 14
        // to y 20 and radius 44.
        const float sy = top - 14 - 18 * k, sr = 14 + 5 * k;
        c.fill_ellipse(vx + r.range(-8, 8) + 4 * k, sy, sr, sr * 0.7f,
                       mix(rgbc(70, 50, 50), rgbc(40, 10, 10), k / 7.0f));
      }
      c.fill_polygon({vx - 240, static_cast<float>(horizon), vx - 40, top, vx + 40, top, vx + 240,
                      static_cast<float>(horizon)},
                     flat_shade(rgbc(60, 35, 35), rgbc(25, 10, 10), 2.0f));
      c.fill_ellipse(vx, top, 41, 8, rgbc(255, 120, 20));
      c.fill_ellipse(vx, top, 30, 4, rgbc(255, 220, 90));
      for (int k = 0; k < 5; ++k) {
        float x = vx + r.range(-30, 30), y = top;
        for (int s = 0; s < 5; ++s) {
          // The last term pushes a stream further out the further it is from the middle, 5 px for
          // 20, so it follows the widening slope. Five steps of 22 px end at y 252, just above the
          // cone's foot.
          const float nx = x + r.range(-16, 16) + (x - vx) * 0.25f, ny = y + 22;
          c.fill_capsule(x, y, nx, ny, 3.0f - 0.3f * s, rgbc(255, 100, 20));
          x = nx;
          y = ny;
        }
      }
      for (int k = 0; k < 14; ++k) {  // lava cracks in the ground
        float x = r.range(0, w), y = r.range(horizon + 20, h - 10);
        for (int s = 0; s < 6; ++s) {
          // Cracks wander far sideways and little up or down, so they seem to lie flat on the
          // ground.
          const float nx = x + r.range(-30, 30), ny = y + r.range(-8, 8);
          c.fill_capsule(x, y, nx, ny, 1.6f, rgbc(255, 110, 20));
          x = nx;
          y = ny;
        }
      }
      embers(c, r, 90, rgbc(255, 120, 30));
      break;
    }
    case 5: {
      const int stands_top = panels_bottom + 34;  // room for the rim's pennants below the panels
      clouds(c, r, 3, {1, 1, 1}, 0.8f);
      // The crowd repaints each pixel down to the horizon, so the pennants, banner and bunting
      // have to follow it.
      crowd_stands(c, stands_top, rgbc(150, 140, 160));
      rim_pennants(c, r, stands_top);
      banner_mast(c, stands_top);
      bunting(c);
      for (int x = 0; x < w; ++x) c.set(x, 300, rgbc(250, 250, 240));  // the arena's line
      break;
    }
    case 6:
      stars(c, r, 40);
      // The wall starts at y 112 and covers the stars below that, leaving them only in the open
      // sky.
      arches(c, horizon - 150, rgbc(190, 160, 130));
      torches(c, horizon - 60);
      for (int y = horizon; y < h; ++y)  // paving
        for (int x = 0; x < w; ++x)
          if ((y - horizon) % 24 == 0 || (x + ((y - horizon) / 24) * 30) % 60 == 0)
            c.set(x, y, scale(c.at(x, y), 0.75f));
      break;
    default: {
      stars(c, r, 80);
      // The red disc is painted before far_band, whose ridge then hides its lower part.
      c.fill_ellipse(363, 178, 40, 40,
                     rounded_shade(rgbc(210, 40, 40), rgbc(120, 10, 20), 363, 178, 40, 2.0f));
      far_band(c, t, 727);
      lightning(c, r, 140, 0);
      lightning(c, r, 650, 0);
      for (int k = 0; k < 6; ++k) {  // floating rocks
        const float x = r.range(0, w), y = r.range(60, horizon - 30), s = r.range(8, 20);
        c.fill_polygon(
            {x - s * 1.6f, y, x + s * 1.6f, y, x + s * 0.4f, y + s * 1.5f, x - s * 0.5f, y + s * 1.2f},
            flat_shade(rgbc(50, 35, 55), rgbc(15, 5, 20), 1.2f));
      }
      for (int k = 0; k < 20; ++k) {  // glowing cracks
        float x = r.range(0, w), y = r.range(horizon + 10, h - 10);
        for (int s = 0; s < 7; ++s) {
          const float nx = x + r.range(-34, 34), ny = y + r.range(-9, 9);
          c.fill_capsule(x, y, nx, ny, 1.4f, rgbc(220, 30, 60));
          x = nx;
          y = ny;
        }
      }
      embers(c, r, 60, rgbc(200, 50, 120));
      break;
    }
  }
  // The light goes on last so that it falls on rocks, cracks and paving too. The dark scenes 3, 4,
  // 6 and 7 get a warmer tint.
  stands(c, index >= 3 && index != 5 ? rgbc(255, 200, 150) : rgbc(255, 255, 230));
  return c.picture();
}

}  // namespace artgen
