// The monsters' drawing kit: a line's palette, the painter, and one draw function per body plan.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw.h"

namespace artgen {

// Turns a body plan's measurements into shaded shapes on a canvas. A painter binds a canvas to a
// palette, a stage and a variant; X and Y map fractions of its box to pixels, and S scales a
// length by the shorter side. The basic part helpers build a shade with the palette's outline
// colour and hand it to the canvas along with the shape, and the pair helpers repeat a part on
// both sides of the centre line. The stage decides how many horns and spikes appear and whether
// bodies carry a pattern. Parts overlap in call order, so callers must order them.
struct palette {
  colour body, belly, accent, line, eye;
};

// Draws one species in a box: helpers in the box's own units, mirrored about its centre line.
class painter {
 public:
  // The box leaves one pixel free on each side: a canvas 66 wide gives w_ = 64, X(0) = 1, X(1) =
  // 65 and cx() = 33. The canvas is held by reference and must outlive the painter, while the
  // palette is copied.
  painter(canvas& c, const palette& p, int stage, int variant)
      : c_(c), p_(p), stage_(stage), variant_(variant), w_(c.width() - 2.0f), h_(c.height() - 2.0f) {
    lw_ = std::min(w_, h_) < 40 ? 1.0f : 1.4f;
  }
  // The result includes the one-pixel margin. Used as a length it is therefore one pixel long,
  // while the difference of two results is exact.
  float X(float u) const { return 1 + u * w_; }
  float Y(float v) const { return 1 + v * h_; }
  float S(float k) const { return k * std::min(w_, h_); }  // a length that keeps its shape
  float cx() const { return 1 + w_ / 2; }
  int stage() const { return stage_; }
  int variant() const { return variant_; }
  const palette& pal() const { return p_; }

  canvas::shade_fn shade(colour base, float x, float y, float radius) const {
    auto s = rounded_shade(base, p_.line, x, y, radius, lw_);
    return s;
  }
  // A body part with the line's pattern of spots or stripes from the second evolution on.
  canvas::shade_fn body_shade(colour base, float x, float y, float radius) const {
    auto s = rounded_shade(base, p_.line, x, y, radius, lw_);
    if (stage_ < 1) return s;
    const colour mark = mix(base, p_.accent, 0.55f);
    const uint32_t seed = static_cast<uint32_t>(stage_ * 13 + 7);
    const float cx0 = cx();
    const float k = std::max(S(0.12f), 3.0f), lw = lw_;
    // Everything is captured by value, lw instead of the member lw_, so the returned function does
    // not depend on the painter still existing.
    return [=](float px, float py, float depth) {
      colour out = s(px, py, depth);
      // The rim stays unmarked, so that the pattern never breaks the outline.
      if (depth < lw + 1.5f) return out;
      // Taking the distance from the centre line mirrors the pattern left and right. The seed
      // depends on the stage alone, so all parts at one stage sample the same noise field.
      const float n = value_noise(std::abs(px - cx0) / k, py / k, seed);
      return n > 0.72f ? mix(out, mark, 0.7f) : out;
    };
  }

  void ellipse(float x, float y, float rx, float ry, colour base) {
    c_.fill_ellipse(x, y, rx, ry, shade(base, x, y, std::max(rx, ry)));
  }
  void body_ellipse(float x, float y, float rx, float ry, colour base) {
    c_.fill_ellipse(x, y, rx, ry, body_shade(base, x, y, std::max(rx, ry)));
  }
  void pair_ellipse(float dx, float y, float rx, float ry, colour base) {
    ellipse(cx() - dx, y, rx, ry, base);
    ellipse(cx() + dx, y, rx, ry, base);
  }
  void limb(float x0, float y0, float x1, float y1, float r, colour base) {
    c_.fill_capsule(x0, y0, x1, y1, r, shade(base, (x0 + x1) / 2, (y0 + y1) / 2, r * 2));
  }
  void pair_limb(float dx0, float y0, float dx1, float y1, float r, colour base) {
    limb(cx() - dx0, y0, cx() - dx1, y1, r, base);
    limb(cx() + dx0, y0, cx() + dx1, y1, r, base);
  }
  // A polygon given by offsets from the centre line, drawn on both sides.
  void pair_poly(std::vector<float> dxy, colour base) {
    // Values alternate between an x offset and an absolute y, so the count must be even and not
    // zero. The mean of the corners becomes the shading centre on each side.
    std::vector<float> left(dxy.size()), right(dxy.size());
    float sx = 0, sy = 0;
    for (size_t i = 0; i < dxy.size(); i += 2) {
      right[i] = cx() + dxy[i];
      left[i] = cx() - dxy[i];
      right[i + 1] = left[i + 1] = dxy[i + 1];
      sx += dxy[i];
      sy += dxy[i + 1];
    }
    const float n = dxy.size() / 2.0f;
    c_.fill_polygon(right, shade(base, cx() + sx / n, sy / n, S(0.3f)));
    c_.fill_polygon(left, shade(base, cx() - sx / n, sy / n, S(0.3f)));
  }
  void poly(const std::vector<float>& xy, colour base) {
    float sx = 0, sy = 0;
    for (size_t i = 0; i < xy.size(); i += 2) {
      sx += xy[i];
      sy += xy[i + 1];
    }
    const float n = xy.size() / 2.0f;
    c_.fill_polygon(xy, shade(base, sx / n, sy / n, S(0.3f)));
  }

  void eye(float x, float y, float r, bool fierce) {
    if (r < 2.2f) {
      c_.fill_ellipse(x, y, std::max(r, 1.2f), std::max(r, 1.2f), p_.line);
      // canvas::set does not check its bounds, so a glint near the edge has to be tested first.
      if (c_.inside(static_cast<int>(x - 0.5f), static_cast<int>(y - 0.5f)))
        c_.set(static_cast<int>(x - 0.5f), static_cast<int>(y - 0.5f), colour{1, 1, 1});
      return;
    }
    c_.fill_ellipse(x, y, r, r * 1.1f, flat_shade({1, 1, 1}, p_.line, 1.0f));
    c_.fill_ellipse(x, y + r * 0.15f, r * 0.62f, r * 0.7f, fierce ? rgbc(220, 30, 30) : p_.eye);
    c_.fill_ellipse(x, y + r * 0.2f, r * 0.32f, r * 0.42f, rgbc(10, 10, 20));
    c_.fill_ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.22f, r * 0.22f, colour{1, 1, 1});
    if (fierce)
      c_.fill_capsule(x - r * 1.1f, y - r * 1.2f, x + r * 1.1f, y - r * 0.6f, std::max(0.8f, r * 0.22f),
                      p_.line);
  }
  // The brow in eye slants the same way whichever side it is on, so eyes passes false and draws
  // its own mirrored pair. The irises therefore keep the palette's colour even when fierce. Below
  // 2.2 an eye is only a dot and gets no brow.
  void eyes(float dx, float y, float r, bool fierce = false) {
    // Fierce brows slant down towards the middle on both sides.
    eye(cx() - dx, y, r, false);
    eye(cx() + dx, y, r, false);
    if (fierce && r >= 2.2f) {
      c_.fill_capsule(cx() - dx - r, y - r * 1.3f, cx() - dx + r, y - r * 0.7f, std::max(0.8f, r * 0.25f),
                      p_.line);
      c_.fill_capsule(cx() + dx + r, y - r * 1.3f, cx() + dx - r, y - r * 0.7f, std::max(0.8f, r * 0.25f),
                      p_.line);
    }
  }
  void mouth(float y, float half_width, bool fangs) {
    const float hw = std::max(half_width, 1.5f);
    c_.fill_capsule(cx() - hw, y, cx() + hw, y, std::max(0.6f, S(0.012f)), p_.line);
    c_.fill_capsule(cx() - hw, y, cx() - hw - S(0.02f), y - S(0.02f), std::max(0.6f, S(0.01f)), p_.line);
    c_.fill_capsule(cx() + hw, y, cx() + hw + S(0.02f), y - S(0.02f), std::max(0.6f, S(0.01f)), p_.line);
    // The limit of 3 keeps the fangs apart: each starts at 0.6 hw and is f wide towards the
    // middle. With hw = 10, f is 3.5, so the left one spans cx - 6 to cx - 2.5.
    if (fangs && hw > 3) {
      const float f = std::max(1.5f, hw * 0.35f);
      c_.fill_polygon({cx() - hw * 0.6f, y, cx() - hw * 0.6f + f, y, cx() - hw * 0.6f + f / 2, y + f * 1.3f},
                      colour{1, 1, 1});
      c_.fill_polygon({cx() + hw * 0.6f, y, cx() + hw * 0.6f - f, y, cx() + hw * 0.6f - f / 2, y + f * 1.3f},
                      colour{1, 1, 1});
    }
  }
  // Horns grow in number and length with each evolution.
  void horns(float dx, float y, float len) {
    const int n = 1 + stage_;
    for (int k = 0; k < n; ++k) {
      // Each further pair stands further out and is a quarter of len shorter. At stage 2 with dx =
      // 10 and len = 20, the offsets are 10, 17 and 24 and the lengths 20, 15 and 10.
      const float off = dx + k * len * 0.35f, l = len * (1.0f - 0.25f * k);
      pair_poly({off - l * 0.22f, y, off + l * 0.22f, y, off + l * 0.45f, y - l}, p_.accent);
    }
  }
  void spikes(float y0, float y1, float dx, float size) {
    // Callers may ask for spikes at any stage; the first one gets none, the next gets four a side,
    // then six.
    if (stage_ < 1) return;
    const int n = 2 + 2 * stage_;
    for (int k = 0; k < n; ++k) {
      const float y = y0 + (y1 - y0) * k / std::max(n - 1, 1);
      pair_poly({dx, y - size * 0.4f, dx, y + size * 0.4f, dx + size, y}, p_.accent);
    }
  }
  void crown(float y, float half_width, float height) {
    const float hw = half_width;
    poly({cx() - hw, y, cx() + hw, y, cx() + hw, y - height, cx() + hw * 0.5f, y - height * 0.45f, cx(),
          y - height, cx() - hw * 0.5f, y - height * 0.45f, cx() - hw, y - height},
         rgbc(250, 200, 40));
    c_.fill_ellipse(cx(), y - height * 0.35f, std::max(1.0f, hw * 0.18f), std::max(1.0f, hw * 0.18f),
                    rgbc(220, 30, 60));
  }
  // Ears on a head whose top is at y: pointed, round or long, the same along a whole line.
  void ears(float head_top, float spread) {
    switch (variant_) {
      case 0:
        pair_poly({spread * 0.45f, head_top + S(0.08f), spread, head_top, spread * 1.15f, head_top - S(0.1f)},
                  p_.body);
        break;
      case 1:
        pair_ellipse(spread, head_top, S(0.09f), S(0.09f), p_.body);
        pair_ellipse(spread, head_top, S(0.045f), S(0.045f), p_.belly);
        break;
      default:
        // Any variant other than 0 or 1 gets long ears, whose tips are held at 2 or lower down so
        // that they stay on the canvas under a high head.
        pair_limb(spread * 0.7f, head_top + S(0.05f), spread * 1.1f, std::max(2.0f, head_top - S(0.14f)),
                  S(0.05f), p_.body);
        break;
    }
  }
  canvas& raw() { return c_; }
  float line_width() const { return lw_; }

 private:
  canvas& c_;
  palette p_;
  int stage_;
  int variant_;
  float w_, h_, lw_;
};

// One function per body plan; `id` picks the few species that differ within their plan.
void draw_blob(painter& p, int id);
void draw_biped(painter& p, int id);
void draw_quadruped(painter& p, int id);
void draw_bird(painter& p, int id);
void draw_dragon(painter& p, int id);
void draw_serpent(painter& p, int id);
void draw_turtle(painter& p, int id);
void draw_bug(painter& p, int id);
void draw_plant(painter& p, int id);
void draw_ghost(painter& p, int id);
void draw_golem(painter& p, int id);
void draw_skeleton(painter& p, int id);
void draw_flame(painter& p, int id);
void draw_eye(painter& p, int id);
void draw_knight(painter& p, int id);
void draw_mage(painter& p, int id);
void draw_true_guide(painter& p, int id);

}  // namespace artgen
