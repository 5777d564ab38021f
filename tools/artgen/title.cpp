// The title picture and the guide's portrait.
#include <cmath>

#include "pictures.h"

namespace artgen {

namespace {

// The monster drawn `zoom` times larger, its feet at (x, bottom), mirrored to face left if asked.
void paste_monster(canvas& dest, int id, int zoom, int x, int bottom, bool face_left) {
  const canvas m = make_monster(id);
  const int top = bottom - m.height() * zoom;
  for (int y = 0; y < m.height() * zoom; ++y)
    for (int xx = 0; xx < m.width() * zoom; ++xx) {
      const int sx = face_left ? m.width() - 1 - xx / zoom : xx / zoom, sy = y / zoom;
      if (m.opaque(sx, sy) && dest.inside(x + xx, top + y)) dest.set(x + xx, top + y, m.at(sx, sy));
    }
}

}  // namespace

canvas make_guide() {
  canvas c(core::art_size("pic_guide").width, core::art_band("pic_guide"));
  const float cx = 48;
  const colour body = rgbc(120, 200, 170), line = rgbc(20, 60, 50);
  // A round, smiling little guide in a conductor's cap, waving hello.
  c.fill_ellipse(cx, 30, 23, 17, rounded_shade(body, line, cx, 28, 23, 1.2f));
  c.fill_ellipse(cx + 26, 26, 5, 5, rounded_shade(body, line, cx + 26, 26, 5, 1.2f));  // the waving hand
  c.fill_ellipse(cx - 25, 38, 5, 4, rounded_shade(body, line, cx - 25, 38, 5, 1.2f));
  c.fill_ellipse(cx, 37, 13, 8, rgbc(230, 250, 235));
  c.fill_polygon({cx - 17, 16, cx + 17, 16, cx + 14, 5, cx - 14, 5},
                 flat_shade(rgbc(40, 70, 170), rgbc(10, 20, 60), 1.2f));
  c.fill_ellipse(cx, 16, 21, 3, flat_shade(rgbc(30, 50, 140), rgbc(10, 20, 60), 1.0f));  // the peak
  c.fill_ellipse(cx, 10, 3, 3, rgbc(250, 210, 60));                                      // the badge
  for (int side : {-1, 1}) {
    const float ex = cx + side * 9;
    c.fill_ellipse(ex, 26, 5, 6, flat_shade({1, 1, 1}, line, 1.0f));
    c.fill_ellipse(ex + 0.5f, 27, 3, 3.8f, rgbc(40, 30, 60));
    c.fill_ellipse(ex - 0.8f, 25, 1.2f, 1.2f, {1, 1, 1});
    c.fill_ellipse(cx + side * 17, 33, 3.5f, 2, rgbc(250, 160, 170));  // cheeks
  }
  // A wide smile.
  for (float a = 0.35f; a < 2.8f; a += 0.08f)
    c.fill_ellipse(cx + 6 * std::cos(a), 32 + 3.5f * std::sin(a), 0.9f, 0.9f, line);
  return c;
}

platform::surface make_title() {
  canvas c(core::art_size("title").width, core::art_size("title").height, {0, 0, 0}, true);
  // Dusk over the hills: a deep sky with stars fading into a warm horizon.
  const int w = c.width(), h = c.height();
  c.fill_with([h](int x, int y) {
    const float k = y / static_cast<float>(h);
    colour sky = k < 0.6f ? mix(rgbc(14, 20, 60), rgbc(110, 60, 130), k / 0.6f)
                          : mix(rgbc(110, 60, 130), rgbc(250, 150, 90), (k - 0.6f) / 0.4f);
    const float n = fractal_noise(x / 80.0f, y / 30.0f, 900, 4);
    return scale(sky, 0.92f + 0.16f * n);
  });
  rng r(901);
  for (int k = 0; k < 160; ++k) {
    const int x = r.below(w), y = r.below(300);
    c.set(x, y, mix(c.at(x, y), {1, 1, 1}, r.range(0.4f, 1.0f)));
  }
  for (int layer = 0; layer < 2; ++layer)
    for (int x = 0; x < w; ++x) {
      const float n = fractal_noise(x / 120.0f, 3.0f + layer, 902 + layer, 3);
      const int top = 430 + layer * 50 - static_cast<int>(90 * n);
      for (int y = top; y < h; ++y) c.set(x, y, layer ? rgbc(30, 40, 50) : rgbc(60, 60, 90));
    }
  // The monsters: two dragons guarding the sides and the four first partners on the hills.
  paste_monster(c, 112, 2, 12, 470, false);
  paste_monster(c, 111, 2, w - 12 - 272, 470, true);
  const int starters[4] = {82, 84, 86, 88};
  const int sx[4] = {70, 150, 560, 640};
  for (int k = 0; k < 4; ++k) paste_monster(c, starters[k], 1 + (k == 0 || k == 3), sx[k] - 20, 580, k >= 2);
  // The logo, with a drop shadow.
  c.text_logo("Quillomar", 104, 371, 113, 6, rgbc(40, 10, 30), rgbc(40, 10, 30), 5, rgbc(40, 10, 30));
  c.text_logo("Quillomar", 104, 366, 106, 6, rgbc(255, 244, 170), rgbc(240, 140, 30), 5, rgbc(80, 30, 10));
  // The framed panel with the three captions, each centred on its ball's row.
  const int px = 226, py = 354, pw = 200, ph = 144;
  const platform::surface panel = make_dark_panel(pw, ph, 903);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) c.set(px + x, py + y, from_pixel(panel.at(x, y)));
  const char* captions[3] = {"はじめから", "つづきから", "おわり"};
  for (int k = 0; k < 3; ++k)
    c.text_left(captions[k], 19, 272, 377 + 42 * k + 7.5f, {1, 1, 1}, 1, rgbc(10, 10, 40));
  return c.picture();
}

}  // namespace artgen
