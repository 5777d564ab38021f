// The picture generator's drawing toolkit: colours, noise and the masked canvas.
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/sdl/ttf_font.h"

namespace artgen {

// Draws shapes, text and noise into a canvas of float colours with an on/off mask. A shape is a
// function giving the signed distance to its edge, negative inside; canvas::fill walks its
// bounding box, turns distance into coverage, asks a shade function for the colour and hands both
// to blend. Text is rendered once by the platform font, read back as coverage and blended the same
// way. Colours may leave 0..1 on the way, since they are clamped only when picture or sheet
// converts them to pixels.
float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

pixel colour::to_pixel() const {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  return platform::rgb(byte(r), byte(g), byte(b));
}

colour from_pixel(pixel p) {
  return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f};
}

colour rgbc(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

colour hsv(float h, float s, float v) {
  // The second fmod is for negative hues: -30 becomes 330, then 5.5, which falls in the last
  // sector.
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const int i = static_cast<int>(h);
  const float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

colour mix(colour a, colour b, float t) {
  // t isn't limited here, so a value outside 0..1 runs past a or b.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
colour scale(colour c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}

uint64_t rng::next() {
  // SplitMix64: the state only steps by a constant and the mixing happens on a copy, so any seed
  // works, 0 included.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
float rng::unit() {
  // 24 bits are what a float holds exactly, so the result can't round up to 1.
  return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}
float rng::range(float lo, float hi) {
  return lo + (hi - lo) * unit();
}
int rng::below(int n) {
  // An n of 0 or less returns 0 without advancing the generator.
  return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

namespace {

float lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones.
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

float value_noise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Eases the blend so that its slope is 0 at the lattice lines, where straight interpolation
  // would leave visible creases: 0.25 becomes about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractal_noise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * value_noise(x, y, seed + 101u * o);
    total += amp;
    // With 2.03 rather than 2 the finer lattices don't line up with the coarser ones away from the
    // origin.
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Dividing by the summed weights, 0.9375 for four octaves, keeps the result in 0..1. octaves has
  // to be at least 1.
  return sum / total;
}

canvas::canvas(int w, int h, colour fill, bool opaque)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill), on_(static_cast<size_t>(w) * h, opaque ? 1 : 0) {}

void canvas::blend(int x, int y, colour c, float alpha) {
  if (!inside(x, y) || alpha <= 0) return;
  const size_t i = idx(x, y);
  // The mask knows only on and off. A covered pixel takes any share of the new colour, but an
  // empty one needs at least half coverage and then takes the colour whole, so 0.4 leaves it
  // empty.
  if (on_[i]) {
    px_[i] = mix(px_[i], c, clamp01(alpha));
  } else if (alpha >= 0.5f) {
    px_[i] = c;
    on_[i] = 1;
  }
}

void canvas::fill(int x0, int y0, int x1, int y1, const distance_fn& dist, const shade_fn& shade) {
  // Clipping here lets shapes hang over the canvas edge.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w_ - 1);
  y1 = std::min(y1, h_ - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = dist(px, py);
      // Coverage falls from 1 to 0 over the pixel astride the edge: half a pixel inside is full, a
      // distance of 0.2 gives 0.3.
      const float alpha = clamp01(0.5f - d);
      // The shade gets the depth inside the shape. It can be slightly negative at the rim, which
      // the shades below count as part of the line.
      if (alpha > 0) blend(x, y, shade(px, py, -d), alpha);
    }
}

float ellipse_distance(float x, float y, float cx, float cy, float rx, float ry) {
  const float u = (x - cx) / rx, v = (y - cy) / ry;
  const float k = std::sqrt(u * u + v * v);
  // At the exact centre the division by k below would fail; the depth there is the smaller radius.
  if (k == 0) return -std::min(rx, ry);
  // Scaled by the local radius: close to the true distance near the rim, which is all that matters.
  const float local_r = std::sqrt((u * rx) * (u * rx) + (v * ry) * (v * ry)) / k;
  return (k - 1) * local_r;
}

float segment_distance(float x, float y, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  // A segment of no length is taken as its first point, so a capsule with equal ends becomes a
  // disc.
  float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

float polygon_distance(float x, float y, const std::vector<float>& xy) {
  const size_t n = xy.size() / 2;
  float best = 1e9f;
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    best = std::min(best, segment_distance(x, y, xi, yi, xj, yj));
    // Even-odd rule: each edge crossed to the right of the point flips the state. The first test
    // also rules out level edges, so yj - yi isn't 0 in the division.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in ? -best : best;
}

void canvas::fill_ellipse(float cx, float cy, float rx, float ry, const shade_fn& shade) {
  fill(
      static_cast<int>(cx - rx - 2), static_cast<int>(cy - ry - 2), static_cast<int>(cx + rx + 2),
      static_cast<int>(cy + ry + 2), [=](float x, float y) { return ellipse_distance(x, y, cx, cy, rx, ry); },
      shade);
}
void canvas::fill_ellipse(float cx, float cy, float rx, float ry, colour c) {
  fill_ellipse(cx, cy, rx, ry, [c](float, float, float) { return c; });
}

void canvas::fill_polygon(const std::vector<float>& xy, const shade_fn& shade) {
  // With no points the box stays inverted, and fill finds no row to visit.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  fill(
      static_cast<int>(x0 - 2), static_cast<int>(y0 - 2), static_cast<int>(x1 + 2), static_cast<int>(y1 + 2),
      [&xy](float x, float y) { return polygon_distance(x, y, xy); }, shade);
}
void canvas::fill_polygon(const std::vector<float>& xy, colour c) {
  fill_polygon(xy, [c](float, float, float) { return c; });
}

void canvas::fill_capsule(float x0, float y0, float x1, float y1, float r, const shade_fn& shade) {
  fill(
      static_cast<int>(std::min(x0, x1) - r - 2), static_cast<int>(std::min(y0, y1) - r - 2),
      static_cast<int>(std::max(x0, x1) + r + 2), static_cast<int>(std::max(y0, y1) + r + 2),
      [=](float x, float y) { return segment_distance(x, y, x0, y0, x1, y1) - r; }, shade);
}
void canvas::fill_capsule(float x0, float y0, float x1, float y1, float r, colour c) {
  fill_capsule(x0, y0, x1, y1, r, [c](float, float, float) { return c; });
}

void canvas::fill_rect(int x, int y, int w, int h, colour c) {
  // Sets pixels outright, without soft edges; a width or height of 0 or less draws nothing.
  for (int yy = std::max(y, 0); yy < std::min(y + h, h_); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, w_); ++xx) set(xx, yy, c);
}

void canvas::frame_rect(int x, int y, int w, int h, int t, colour c) {
  fill_rect(x, y, w, t, c);
  fill_rect(x, y + h - t, w, t, c);
  fill_rect(x, y, t, h, c);
  fill_rect(x + w - t, y, t, h, c);
}

void canvas::draw_over(const canvas& src, int x, int y) {
  for (int yy = 0; yy < src.height(); ++yy)
    for (int xx = 0; xx < src.width(); ++xx)
      if (src.opaque(xx, yy) && inside(x + xx, y + yy)) set(x + xx, y + yy, src.at(xx, yy));
}

void canvas::fill_with(const std::function<colour(int x, int y)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) set(x, y, f(x, y));
}

namespace {

const platform::font& font_of_size(int size) {
  // One font per size, opened at first use and shared by the canvases. Entries are never removed,
  // so the returned reference stays good.
  static std::map<int, std::unique_ptr<platform::ttf_font>> fonts;
  auto& f = fonts[size];
  if (!f) f = std::make_unique<platform::ttf_font>(platform::ttf_font::open_default(size));
  return *f;
}

// The text's coverage (0..1) in a box of its own, with the ink's bounds.
struct ink {
  // right below left means that no ink was found; text_logo tells a space by this.
  int w = 0, h = 0, left = 0, top = 0, right = -1, bottom = -1;
  std::vector<float> alpha;
};

ink render_ink(const std::string& text, int size) {
  ink k;
  // Room for size pixels per byte of text. The 4 px at the left and size / 2 above also limit the
  // outline, which paint_ink draws only within this box.
  k.w = size * static_cast<int>(text.size()) + 8;
  k.h = size * 2;
  platform::surface s(k.w, k.h, platform::black);
  font_of_size(size).draw(s, 4, size / 2, text, platform::white);
  k.alpha.resize(static_cast<size_t>(k.w) * k.h);
  k.left = k.w;
  k.top = k.h;
  for (int y = 0; y < k.h; ++y)
    for (int x = 0; x < k.w; ++x) {
      const float a = (s.at(x, y) & 0xFF) / 255.0f;
      k.alpha[static_cast<size_t>(y) * k.w + x] = a;
      // Faint edge pixels don't count towards the bounds, so centring goes by the visible strokes.
      if (a > 0.25f) {
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.top = std::min(k.top, y);
        k.bottom = std::max(k.bottom, y);
      }
    }
  return k;
}

void paint_ink(canvas& c, const ink& k, int ox, int oy, colour fg, int outline, colour oc) {
  if (outline > 0) {
    for (int y = 0; y < k.h; ++y)
      for (int x = 0; x < k.w; ++x) {
        float a = 0;
        for (int dy = -outline; dy <= outline; ++dy)
          for (int dx = -outline; dx <= outline; ++dx) {
            // The extra outline in the limit rounds the disc: for 2 the limit is 6, which takes in
            // (2, 1) but not (2, 2).
            if (dx * dx + dy * dy > outline * outline + outline) continue;
            const int sx = x + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < k.w && sy < k.h)
              a = std::max(a, k.alpha[static_cast<size_t>(sy) * k.w + sx]);
          }
        if (a > 0) c.blend(ox + x, oy + y, oc, a);
      }
  }
  for (int y = 0; y < k.h; ++y)
    for (int x = 0; x < k.w; ++x) {
      const float a = k.alpha[static_cast<size_t>(y) * k.w + x];
      if (a > 0) c.blend(ox + x, oy + y, fg, a);
    }
}

}  // namespace

void canvas::text_centred(const std::string& text, int size, float cx, float cy, colour c, int outline,
                          colour oc) {
  const ink k = render_ink(text, size);
  // Centres on the ink, not on the box: columns 10 to 29 give a middle of 20.
  const float mid_x = (k.left + k.right + 1) / 2.0f, mid_y = (k.top + k.bottom + 1) / 2.0f;
  paint_ink(*this, k, static_cast<int>(std::lround(cx - mid_x)), static_cast<int>(std::lround(cy - mid_y)), c,
            outline, oc);
}

void canvas::text_left(const std::string& text, int size, float x, float cy, colour c, int outline,
                       colour oc) {
  const ink k = render_ink(text, size);
  const float mid_y = (k.top + k.bottom + 1) / 2.0f;
  paint_ink(*this, k, static_cast<int>(std::lround(x)) - k.left, static_cast<int>(std::lround(cy - mid_y)), c,
            outline, oc);
}

void canvas::text_logo(const std::string& text, int size, float cx, float cy, int gap, colour top,
                       colour bottom, int outline, colour oc) {
  std::vector<ink> letters;
  int total = 0, ink_top = 1 << 20, ink_bottom = -1;
  for (char ch : text) {
    letters.push_back(render_ink(std::string(1, ch), size));
    const ink& k = letters.back();
    if (k.right < k.left) {  // a space
      total += size / 3 + gap;
      continue;
    }
    total += k.right - k.left + 1 + gap;
    ink_top = std::min(ink_top, k.top);
    ink_bottom = std::max(ink_bottom, k.bottom);
  }
  // Drops the gap after the last letter: widths 20 and 30 with a gap of 2 give 52.
  total -= gap;
  // One row offset serves the whole word, so letters of different heights keep their common
  // baseline.
  const int oy = static_cast<int>(std::lround(cy - (ink_top + ink_bottom + 1) / 2.0f));
  // Outlines first, so no letter's border covers its neighbour.
  for (int pass = 0; pass < 2; ++pass) {
    float x = cx - total / 2.0f;
    for (const ink& k : letters) {
      if (k.right < k.left) {
        // These steps must match the sums for total above, or the word drifts off centre.
        x += size / 3 + gap;
        continue;
      }
      const int ox = static_cast<int>(std::lround(x)) - k.left;
      if (pass == 0) {
        paint_ink(*this, k, ox, oy, oc, outline, oc);
      } else {
        for (int y = 0; y < k.h; ++y)
          for (int xx = 0; xx < k.w; ++xx) {
            const float a = k.alpha[static_cast<size_t>(y) * k.w + xx];
            // The gradient spans the ink of the whole word, so a short letter takes only its part
            // of it.
            const float t = clamp01(static_cast<float>(y - ink_top) / std::max(ink_bottom - ink_top, 1));
            if (a > 0) blend(ox + xx, oy + y, mix(top, bottom, t), a);
          }
      }
      x += k.right - k.left + 1 + gap;
    }
  }
}

platform::surface canvas::picture() const {
  platform::surface s(w_, h_, platform::white);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (on_[idx(x, y)]) s.set(x, y, px_[idx(x, y)].to_pixel());
  return s;
}

platform::surface canvas::sheet() const {
  // Twice the height: the picture on top and below it its mask, white where a pixel is on.
  platform::surface s(w_, 2 * h_, platform::white);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const bool on = on_[idx(x, y)] != 0;
      if (on) s.set(x, y, px_[idx(x, y)].to_pixel());
      s.set(x, h_ + y, on ? platform::white : platform::black);
    }
  return s;
}

canvas::shade_fn rounded_shade(colour base, colour line, float cx, float cy, float radius, float line_width) {
  return [=](float x, float y, float depth) {
    if (depth < line_width) return line;
    const float u = (x - cx) / radius, v = (y - cy) / radius;
    // The light comes from the upper left: lit is 0.95 at the rim on that side and 0.05 opposite.
    const float lit = clamp01(0.5f - 0.45f * (u * 0.6f + v * 0.8f));
    // Darkens towards the edge over 35% of the radius. The floor of 1.5 keeps the division sound
    // for tiny shapes.
    const float rim = clamp01((depth - line_width) / std::max(radius * 0.35f, 1.5f));
    colour c = mix(scale(base, 0.62f), base, rim);
    // Highlights begin above 0.55, so 0.95 goes 64% of the way to the pale tone.
    c = mix(c, mix(base, colour{1, 1, 1}, 0.45f), std::max(0.0f, lit - 0.55f) * 1.6f);
    if (lit < 0.3f) c = mix(c, scale(base, 0.7f), (0.3f - lit) * 1.5f);
    return c;
  };
}

canvas::shade_fn flat_shade(colour base, colour line, float line_width) {
  return [=](float, float, float depth) { return depth < line_width ? line : base; };
}

}  // namespace artgen
