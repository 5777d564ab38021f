// The monsters: each species is a body plan drawn to its sprite's size, in its evolution line's
// colours, more elaborate at each evolution. Bodies are symmetric and stand on the sprite's bottom
// edge, since the battle puts every sprite's bottom on the same ground line.
#include <algorithm>
#include <cmath>

#include "core/species_sizes.h"
#include "core/species_table.h"
#include "pictures.h"

namespace artgen {

namespace {

enum class plan {
  blob,
  biped,
  quadruped,
  bird,
  dragon,
  serpent,
  ghost,
  golem,
  skeleton,
  bug,
  plant,
  flame,
  eye,
  turtle,
  knight
};

// The body plan of each species id (0, 62 and 64 have none).
constexpr plan plans[113] = {
    plan::blob,                                                                           // 0
    plan::blob,      plan::blob,      plan::skeleton,  plan::skeleton,  plan::skeleton,   // 1..5
    plan::biped,     plan::biped,     plan::biped,     plan::golem,     plan::golem,      // 6..10
    plan::golem,     plan::quadruped, plan::ghost,     plan::biped,     plan::bird,       // 11..15
    plan::bird,      plan::bug,       plan::bug,       plan::turtle,    plan::biped,      // 16..20
    plan::quadruped, plan::quadruped, plan::eye,       plan::dragon,    plan::dragon,     // 21..25
    plan::quadruped, plan::quadruped, plan::plant,     plan::plant,     plan::biped,      // 26..30
    plan::serpent,   plan::dragon,    plan::dragon,    plan::blob,      plan::blob,       // 31..35
    plan::knight,    plan::knight,    plan::dragon,    plan::quadruped, plan::biped,      // 36..40
    plan::ghost,     plan::ghost,     plan::bug,       plan::bug,       plan::eye,        // 41..45
    plan::golem,     plan::flame,     plan::flame,     plan::ghost,     plan::ghost,      // 46..50
    plan::plant,     plan::plant,     plan::quadruped, plan::quadruped, plan::dragon,     // 51..55
    plan::dragon,    plan::blob,      plan::golem,     plan::bird,      plan::bird,       // 56..60
    plan::golem,     plan::blob,      plan::knight,    plan::blob,      plan::dragon,     // 61..65
    plan::bug,       plan::quadruped, plan::biped,     plan::biped,     plan::biped,      // 66..70
    plan::knight,    plan::bird,      plan::bird,      plan::quadruped, plan::quadruped,  // 71..75
    plan::quadruped, plan::turtle,    plan::serpent,   plan::dragon,    plan::golem,      // 76..80
    plan::quadruped, plan::flame,     plan::flame,     plan::bird,      plan::bird,       // 81..85
    plan::plant,     plan::plant,     plan::blob,      plan::blob,      plan::turtle,     // 86..90
    plan::turtle,    plan::ghost,     plan::ghost,     plan::dragon,    plan::knight,     // 91..95
    plan::knight,    plan::blob,      plan::flame,     plan::serpent,   plan::serpent,    // 96..100
    plan::quadruped, plan::biped,     plan::dragon,    plan::ghost,     plan::knight,     // 101..105
    plan::blob,      plan::ghost,     plan::ghost,     plan::biped,     plan::biped,      // 106..110
    plan::dragon,    plan::dragon,                                                        // 111..112
};

// Hues chosen by hand for the lines whose names say what they are; the rest take one from the id.
float line_hue(int root, float& saturation) {
  saturation = 0.6f;
  switch (root) {
    case 1:
    case 97:
      return 200;  // slimes: sky blue
    case 3:
      saturation = 0.15f;
      return 40;  // bone
    case 6:
      saturation = 0.2f;
      return 45;  // bandages
    case 7:
      return 280;  // imps: violet
    case 41:
      saturation = 0.1f;
      return 220;  // smoke
    case 47:
    case 82:
      saturation = 0.85f;
      return 12;  // fire
    case 84:
      return 160;  // wind
    case 86:
      return 100;  // leaf
    case 88:
    case 90:
      return 205;  // water
    case 92:
      saturation = 0.08f;
      return 210;
    case 34:
      return 330;  // a rose-pink gem
    case 35:
      saturation = 0.8f;
      return 350;  // a ruby
    case 111:
      return 225;  // a deep blue dragon
    case 112:
      saturation = 0.8f;
      return 355;  // a crimson dragon
    case 103:
      saturation = 0.5f;
      return 45;  // gold
    case 49:
    case 106:
      saturation = 0.35f;
      return 265;  // shadows
    default: {
      uint32_t h = static_cast<uint32_t>(root) * 2654435761u;
      h ^= h >> 15;
      saturation = 0.45f + (h % 40) / 100.0f;
      return static_cast<float>((h >> 8) % 360);
    }
  }
}

struct palette {
  colour body, belly, accent, line, eye;
};

palette line_palette(int root, int stage) {
  float sat = 0;
  const float hue = line_hue(root, sat);
  palette p;
  p.body = hsv(hue, sat, 0.82f - 0.06f * stage);
  p.belly = hsv(hue + 25, sat * 0.35f, 0.96f);
  p.accent = hsv(hue + 150 + 20 * stage, std::min(1.0f, sat + 0.25f), 0.9f);
  p.line = hsv(hue, std::min(1.0f, sat + 0.2f), 0.22f);
  p.eye = hsv(hue + 180, 0.7f, 0.75f);
  return p;
}

// Which species evolves into this one, 0 for none.
int evolves_from(int id) {
  for (int k = 1; k < core::species_table_rows; ++k)
    if (core::species_of(k).evolves_into == id) return k;
  return 0;
}

// Draws one species in a box: helpers in the box's own units, mirrored about its centre line.
class painter {
 public:
  painter(canvas& c, const palette& p, int stage, int variant)
      : c_(c), p_(p), stage_(stage), variant_(variant), w_(c.width() - 2.0f), h_(c.height() - 2.0f) {
    lw_ = std::min(w_, h_) < 40 ? 1.0f : 1.4f;
  }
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
    return [=](float px, float py, float depth) {
      colour out = s(px, py, depth);
      if (depth < lw + 1.5f) return out;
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
      const float off = dx + k * len * 0.35f, l = len * (1.0f - 0.25f * k);
      pair_poly({off - l * 0.22f, y, off + l * 0.22f, y, off + l * 0.45f, y - l}, p_.accent);
    }
  }
  void spikes(float y0, float y1, float dx, float size) {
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

void draw_blob(painter& p, int id) {
  const auto& pal = p.pal();
  const float top = p.stage() >= 1 ? 0.22f : 0.08f;
  p.body_ellipse(p.cx(), p.Y((top + 1.0f) / 2 + 0.06f), p.X(1) / 2 - 1, p.Y(1) * (1 - top) / 2 + 1, pal.body);
  // The body sits flat on the ground: outline its bottom edge too.
  canvas& c = p.raw();
  for (int x = 0; x < c.width(); ++x)
    if (c.opaque(x, c.height() - 1)) c.set(x, c.height() - 1, pal.line);
  // A glossy highlight, as on anything wet and round.
  c.fill_ellipse(p.cx() - p.X(1) * 0.22f, p.Y(top + 0.2f), std::max(1.2f, p.S(0.08f)),
                 std::max(1.0f, p.S(0.05f)), mix(pal.body, colour{1, 1, 1}, 0.75f));
  p.eyes(p.S(0.17f), p.Y(0.5f + top * 0.3f), p.S(0.1f));
  p.mouth(p.Y(0.72f), p.S(0.08f), p.stage() >= 1);
  if (id == 97)
    p.crown(p.Y(top + 0.1f), p.S(0.25f), p.Y(top + 0.1f) - 1);
  else if (p.stage() >= 1)
    p.horns(p.S(0.14f), p.Y(top + 0.08f), p.Y(top + 0.06f));
}

void draw_biped(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  p.pair_limb(p.S(0.16f), p.Y(0.72f), p.S(0.2f), p.Y(0.95f), p.S(0.08f), pal.body);   // legs
  p.pair_ellipse(p.S(0.22f), p.Y(0.965f), p.S(0.12f), p.S(0.05f), pal.line);          // feet
  p.pair_limb(p.S(0.28f), p.Y(0.45f), p.S(0.42f), p.Y(0.68f), p.S(0.07f), pal.body);  // arms
  p.pair_ellipse(p.S(0.43f), p.Y(0.7f), p.S(0.075f), p.S(0.075f), pal.accent);
  p.body_ellipse(cx, p.Y(0.58f), p.X(1) * 0.3f, p.Y(1) * 0.22f, pal.body);
  p.ellipse(cx, p.Y(0.62f), p.X(1) * 0.17f, p.Y(1) * 0.14f, pal.belly);
  p.ears(p.Y(0.24f) - p.Y(1) * 0.13f, p.S(0.24f));
  p.body_ellipse(cx, p.Y(0.24f), p.S(0.28f), p.Y(1) * 0.18f, pal.body);
  if (p.stage() >= 1) p.horns(p.S(0.1f), p.Y(0.1f), p.Y(0.1f));
  p.eyes(p.S(0.11f), p.Y(0.22f), p.S(0.07f), p.stage() >= 1);
  p.ellipse(cx, p.Y(0.31f), p.S(0.07f), p.S(0.045f), pal.belly);
  p.mouth(p.Y(0.35f), p.S(0.06f), p.stage() >= 2);
  if (id == 6) {  // wrapped in bandages from head to foot
    canvas& c = p.raw();
    for (int y = 3; y < c.height(); y += 5)
      for (int x = 0; x < c.width(); ++x) {
        const int yy = y + (x / 6) % 2;
        if (yy < c.height() && c.opaque(x, yy) && c.opaque(x, yy - 1) && c.at(x, yy).r > 0.45f)
          c.set(x, yy, scale(c.at(x, yy), 0.72f));
      }
  }
}

void draw_quadruped(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // A long low beast gets a deeper, shorter body, so it does not flatten into a disc.
  const bool long_body = p.X(1) > 1.5f * p.Y(1);
  p.body_ellipse(cx, p.Y(0.6f), p.X(1) * (long_body ? 0.34f : 0.4f), p.Y(1) * (long_body ? 0.3f : 0.22f),
                 pal.body);
  p.pair_limb(p.X(0.3f), p.Y(0.7f), p.X(0.33f), p.Y(0.95f), p.S(0.075f),
              scale(pal.body, 0.85f));                                               // hind legs
  p.pair_limb(p.X(0.12f), p.Y(0.7f), p.X(0.14f), p.Y(0.95f), p.S(0.09f), pal.body);  // fore legs
  p.pair_ellipse(p.X(0.14f), p.Y(0.955f), p.S(0.1f), p.S(0.045f), pal.line);
  p.spikes(p.Y(0.42f), p.Y(0.62f), p.X(long_body ? 0.31f : 0.38f), p.S(0.1f));
  p.ellipse(cx, p.Y(0.66f), p.X(1) * 0.15f, p.Y(1) * 0.14f, pal.belly);
  // Evolved beasts grow a mane of spikes round the head.
  for (int k = 0; k < 4 * p.stage(); ++k) {
    const float a = 3.14159f * (0.1f + 0.8f * k / std::max(4 * p.stage() - 1, 1));
    const float r0 = p.S(0.22f), r1 = p.S(0.36f);
    p.pair_poly(
        {r0 * std::cos(a) - p.S(0.06f), p.Y(0.3f) - r0 * std::sin(a) * 0.5f, r0 * std::cos(a) + p.S(0.06f),
         p.Y(0.3f) - r0 * std::sin(a) * 0.5f, r1 * std::cos(a), p.Y(0.3f) - r1 * std::sin(a) * 0.6f},
        mix(pal.body, pal.accent, 0.5f));
  }
  p.ears(p.Y(0.3f) - p.Y(1) * 0.14f, p.S(0.22f));
  p.body_ellipse(cx, p.Y(0.3f), p.S(0.26f), p.Y(1) * 0.2f, pal.body);
  p.ellipse(cx, p.Y(0.4f), p.S(0.13f), p.S(0.09f), pal.belly);  // muzzle
  p.ellipse(cx, p.Y(0.36f), p.S(0.04f), p.S(0.03f), pal.line);
  if (p.stage() >= 1) p.horns(p.S(0.08f), p.Y(0.16f), p.Y(0.13f));
  p.eyes(p.S(0.12f), p.Y(0.27f), p.S(0.065f), p.stage() >= 1);
  p.mouth(p.Y(0.45f), p.S(0.06f), true);
}

void draw_bird(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // Wings spread, with one more row of feathers at each evolution.
  for (int row = 0; row <= p.stage(); ++row) {
    const float y = p.Y(0.3f + 0.08f * row);
    p.pair_poly({p.X(0.1f), y, p.X(0.5f) - 1, y - p.Y(0.18f) + p.Y(0.05f) * row, p.X(0.46f), y + p.Y(0.22f),
                 p.X(0.32f), y + p.Y(0.3f), p.X(0.12f), y + p.Y(0.3f)},
                row % 2 ? pal.accent : scale(pal.body, 0.9f));
  }
  p.pair_poly({p.S(0.02f), p.Y(0.78f), p.S(0.2f), p.Y(0.98f), p.S(0.05f), p.Y(0.93f)}, pal.accent);  // tail
  p.pair_limb(p.S(0.1f), p.Y(0.78f), p.S(0.12f), p.Y(0.96f), std::max(1.0f, p.S(0.03f)), rgbc(230, 160, 40));
  p.body_ellipse(cx, p.Y(0.6f), p.X(1) * 0.24f, p.Y(1) * 0.26f, pal.body);
  p.ellipse(cx, p.Y(0.66f), p.X(1) * 0.14f, p.Y(1) * 0.17f, pal.belly);
  p.body_ellipse(cx, p.Y(0.26f), p.S(0.24f), p.Y(1) * 0.17f, pal.body);
  if (p.stage() >= 1)
    p.pair_poly({0, p.Y(0.12f), p.S(0.06f), p.Y(0.1f), p.S(0.02f), p.Y(0.0f) + 1}, pal.accent);  // crest
  p.eyes(p.S(0.1f), p.Y(0.24f), p.S(0.065f), p.stage() >= 2);
  p.poly({cx - p.S(0.07f), p.Y(0.3f), cx + p.S(0.07f), p.Y(0.3f), cx, p.Y(0.3f) + p.S(0.12f)},
         rgbc(250, 180, 40));
}

void draw_dragon(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const bool great = id == 111 || id == 112 || id == 103 || id == 94;
  // Bat wings with ribs, spread wide behind the body.
  const float wing_top = great ? 0.02f : 0.1f;
  p.pair_poly({p.X(0.1f), p.Y(0.42f), p.X(0.3f), p.Y(wing_top), p.X(0.5f) - 1, p.Y(wing_top + 0.1f),
               p.X(0.44f), p.Y(0.4f), p.X(0.48f), p.Y(0.58f), p.X(0.34f), p.Y(0.5f), p.X(0.26f), p.Y(0.64f)},
              mix(pal.body, pal.accent, 0.35f));
  for (int k = 0; k < 3; ++k)
    p.pair_limb(p.X(0.12f), p.Y(0.42f), p.X(0.3f + 0.09f * k), p.Y(wing_top + 0.05f + 0.22f * k),
                std::max(0.8f, p.S(0.012f)), pal.line);
  // A tail curling round the feet.
  p.pair_limb(p.X(0.08f), p.Y(0.9f), p.X(0.3f), p.Y(0.93f), p.S(0.06f), pal.body);
  p.pair_poly({p.X(0.28f), p.Y(0.86f), p.X(0.28f), p.Y(0.99f), p.X(0.4f), p.Y(0.9f)}, pal.accent);
  p.body_ellipse(cx, p.Y(0.64f), p.X(1) * 0.2f, p.Y(1) * 0.26f, pal.body);
  p.pair_limb(p.X(0.12f), p.Y(0.75f), p.X(0.15f), p.Y(0.95f), p.S(0.08f), pal.body);
  p.pair_ellipse(p.X(0.16f), p.Y(0.96f), p.S(0.09f), p.S(0.04f), pal.line);
  // Belly scales, a band per evolution.
  p.ellipse(cx, p.Y(0.68f), p.X(1) * 0.1f, p.Y(1) * 0.2f, pal.belly);
  for (int k = 0; k < 3 + p.stage() + (great ? 2 : 0); ++k) {
    const float y = p.Y(0.52f + 0.06f * k);
    if (y > p.Y(0.86f)) break;
    p.raw().fill_capsule(cx - p.X(1) * 0.07f, y, cx + p.X(1) * 0.07f, y, 0.5f, scale(pal.belly, 0.75f));
  }
  p.pair_limb(p.X(0.14f), p.Y(0.55f), p.X(0.2f), p.Y(0.66f), p.S(0.045f), pal.body);  // claws
  p.spikes(p.Y(0.44f), p.Y(0.8f), p.X(0.18f), p.S(0.07f));
  // Neck, head with a long snout, horns.
  p.body_ellipse(cx, p.Y(0.38f), p.X(1) * 0.09f, p.Y(1) * 0.12f, pal.body);
  p.body_ellipse(cx, p.Y(0.22f), p.S(0.2f), p.Y(1) * 0.13f, pal.body);
  p.ellipse(cx, p.Y(0.31f), p.S(0.13f), p.Y(1) * 0.07f, mix(pal.body, pal.belly, 0.4f));
  p.pair_ellipse(p.S(0.05f), p.Y(0.3f), std::max(0.8f, p.S(0.018f)), std::max(0.8f, p.S(0.014f)), pal.line);
  p.horns(p.S(0.1f), p.Y(0.14f), p.Y(0.13f) + (great ? p.Y(0.02f) : 0));
  p.eyes(p.S(0.1f), p.Y(0.2f), p.S(0.05f), true);
  p.mouth(p.Y(0.35f), p.S(0.08f), true);
  if (great) {  // a gem on the brow
    p.ellipse(cx, p.Y(0.13f), p.S(0.03f), p.S(0.03f), pal.accent);
  }
}

void draw_serpent(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // Coils resting on the ground to both sides, the neck rising in the middle.
  // Long low sprites get more, rounder coils.
  const bool low = p.X(1) > 2 * p.Y(1);
  const int coils = 2 + p.stage() + (low ? 1 : 0);
  const float coil_h = low ? 0.24f : 0.17f, coil_y = low ? 0.74f : 0.8f;
  for (int k = coils - 1; k >= 0; --k) {
    const float dx = p.X(0.44f) * (k + 1) / (coils + 0.5f);
    p.pair_ellipse(dx, p.Y(coil_y), p.X(0.5f) / (coils + 0.5f) * 1.1f, p.Y(1) * coil_h,
                   k % 2 ? scale(pal.body, 0.9f) : pal.body);
    if (p.stage() >= 1)
      p.pair_poly({dx - p.S(0.08f), p.Y(coil_y - coil_h) + 2, dx + p.S(0.08f), p.Y(coil_y - coil_h) + 2, dx,
                   1 + p.Y(coil_y - coil_h) - p.S(0.2f)},
                  pal.accent);
  }
  p.body_ellipse(cx, p.Y(0.8f), p.X(1) * 0.14f, p.Y(1) * 0.18f, pal.body);
  p.body_ellipse(cx, p.Y(0.55f), p.X(1) * 0.08f, p.Y(1) * 0.22f, pal.body);
  p.ellipse(cx, p.Y(0.6f), p.X(1) * 0.04f, p.Y(1) * 0.18f, pal.belly);
  p.body_ellipse(cx, p.Y(0.3f), p.S(low ? 0.3f : 0.26f), p.Y(1) * (low ? 0.27f : 0.2f), pal.body);
  if (p.stage() >= 1) p.horns(p.S(0.1f), p.Y(0.12f), p.Y(0.1f));
  p.eyes(p.S(0.12f), p.Y(0.24f), p.S(0.07f), true);
  p.mouth(p.Y(0.34f), p.S(0.08f), true);
}

void draw_ghost(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // A sheet-like body with a wavy hem.
  const float rx = p.X(1) * 0.4f;
  std::vector<float> body{cx - rx, p.Y(0.4f)};
  const int waves = 4 + p.stage();
  for (int k = 0; k <= waves; ++k) {
    const float x = cx - rx + 2 * rx * k / waves;
    body.push_back(x);
    body.push_back(p.Y(k % 2 ? 0.86f : 0.99f));
  }
  body.push_back(cx + rx);
  body.push_back(p.Y(0.4f));
  p.pair_limb(p.X(0.32f), p.Y(0.5f), p.X(0.47f), p.Y(0.4f - 0.05f * p.stage()), p.S(0.06f),
              pal.body);  // arms
  p.raw().fill_polygon(body, p.body_shade(pal.body, cx, p.Y(0.5f), rx));
  p.body_ellipse(cx, p.Y(0.38f), rx, p.Y(1) * 0.34f, pal.body);
  if (p.stage() >= 1)
    p.pair_poly({p.S(0.1f), p.Y(0.12f), p.S(0.24f), p.Y(0.1f), p.S(0.3f), p.Y(0.0f) + 1}, pal.accent);
  p.eyes(p.S(0.14f), p.Y(0.36f), p.S(0.09f), p.stage() >= 1);
  p.ellipse(cx, p.Y(0.55f), p.S(0.08f), p.S(0.06f), pal.line);  // an open mouth
}

void draw_golem(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour stone = pal.body;
  p.pair_poly({p.X(0.1f), p.Y(0.62f), p.X(0.3f), p.Y(0.62f), p.X(0.3f), p.Y(0.99f), p.X(0.08f), p.Y(0.99f)},
              scale(stone, 0.85f));
  p.pair_poly({p.X(0.32f), p.Y(0.28f), p.X(0.49f), p.Y(0.34f), p.X(0.49f), p.Y(0.8f), p.X(0.34f), p.Y(0.84f)},
              stone);  // arms
  p.raw().fill_polygon({cx - p.X(0.34f), p.Y(0.25f), cx + p.X(0.34f), p.Y(0.25f), cx + p.X(0.3f), p.Y(0.7f),
                        cx - p.X(0.3f), p.Y(0.7f)},
                       p.body_shade(stone, cx, p.Y(0.45f), p.X(0.35f)));
  p.poly({cx - p.X(0.12f), p.Y(0.35f), cx + p.X(0.12f), p.Y(0.35f), cx + p.X(0.1f), p.Y(0.6f), cx - p.X(0.1f),
          p.Y(0.6f)},
         pal.accent);  // a glowing core
  p.poly({cx - p.S(0.22f), p.Y(0.02f), cx + p.S(0.22f), p.Y(0.02f), cx + p.S(0.2f), p.Y(0.27f),
          cx - p.S(0.2f), p.Y(0.27f)},
         scale(stone, 1.08f));
  p.spikes(p.Y(0.3f), p.Y(0.6f), p.X(0.34f), p.S(0.08f));
  p.raw().fill_capsule(cx - p.S(0.13f), p.Y(0.13f), cx + p.S(0.13f), p.Y(0.13f), std::max(1.0f, p.S(0.035f)),
                       pal.line);
  p.pair_ellipse(p.S(0.08f), p.Y(0.13f), std::max(1.0f, p.S(0.03f)), std::max(1.0f, p.S(0.025f)), pal.accent);
}

void draw_skeleton(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour bone = mix(pal.body, rgbc(245, 238, 215), 0.6f);
  p.pair_limb(p.S(0.12f), p.Y(0.66f), p.S(0.16f), p.Y(0.96f), std::max(1.0f, p.S(0.04f)), bone);
  p.pair_limb(p.S(0.15f), p.Y(0.38f), p.X(0.4f), p.Y(0.62f), std::max(1.0f, p.S(0.035f)), bone);
  p.limb(cx, p.Y(0.35f), cx, p.Y(0.68f), std::max(1.0f, p.S(0.035f)), bone);  // spine
  for (int k = 0; k < 3; ++k) {                                               // ribs
    const float y = p.Y(0.42f + 0.07f * k);
    p.pair_limb(0, y, p.S(0.16f - 0.02f * k), y + p.S(0.04f), std::max(0.8f, p.S(0.025f)), bone);
  }
  p.ellipse(cx, p.Y(0.68f), p.S(0.14f), p.S(0.06f), bone);  // pelvis
  p.ellipse(cx, p.Y(0.2f), p.S(0.22f), p.Y(1) * 0.17f, bone);
  p.pair_ellipse(p.S(0.09f), p.Y(0.2f), p.S(0.065f), p.S(0.07f), rgbc(20, 10, 20));
  p.pair_ellipse(p.S(0.09f), p.Y(0.21f), std::max(0.8f, p.S(0.02f)), std::max(0.8f, p.S(0.02f)),
                 rgbc(255, 80, 60));
  p.mouth(p.Y(0.31f), p.S(0.07f), true);
  if (p.stage() >= 1)
    p.pair_limb(p.X(0.4f), p.Y(0.62f), p.X(0.46f), p.Y(0.2f), std::max(1.0f, p.S(0.025f)), pal.accent);
  if (id == 5) p.crown(p.Y(0.06f), p.S(0.16f), p.Y(0.06f));
}

void draw_bug(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const bool snail = id == 17 || id == 18;
  if (snail) {
    p.body_ellipse(cx, p.Y(0.85f), p.X(1) * 0.48f, p.Y(1) * 0.15f, pal.belly);
    p.ellipse(cx, p.Y(0.5f), p.X(1) * 0.34f, p.Y(1) * 0.42f, pal.body);
    for (float k = 0.75f; k > 0.2f; k -= 0.25f)
      p.raw().fill_ellipse(cx, p.Y(0.5f), p.X(1) * 0.34f * k, p.Y(1) * 0.42f * k,
                           flat_shade(mix(pal.body, pal.accent, 1 - k), pal.line, 1.0f));
    p.pair_limb(p.X(0.1f), p.Y(0.72f), p.X(0.2f), p.Y(0.1f), std::max(0.8f, p.S(0.03f)), pal.belly);
    p.pair_ellipse(p.X(0.2f), p.Y(0.1f), std::max(1.2f, p.S(0.06f)), std::max(1.2f, p.S(0.06f)), pal.line);
    if (p.stage() >= 1) p.spikes(p.Y(0.2f), p.Y(0.6f), p.X(0.32f), p.S(0.1f));
    return;
  }
  // A many-legged beetle or spider, seen from the front.
  for (int k = 0; k < 3 + (p.stage() > 0); ++k) {
    const float y = p.Y(0.5f + 0.1f * k);
    p.pair_limb(p.X(0.2f), y, p.X(0.4f), y - p.Y(0.12f), std::max(0.8f, p.S(0.03f)), pal.line);
    p.pair_limb(p.X(0.4f), y - p.Y(0.12f), p.X(0.48f), p.Y(0.97f), std::max(0.8f, p.S(0.03f)), pal.line);
  }
  p.body_ellipse(cx, p.Y(0.5f), p.X(1) * 0.28f, p.Y(1) * 0.3f, pal.body);
  p.spikes(p.Y(0.35f), p.Y(0.6f), p.X(0.26f), p.S(0.09f));
  p.body_ellipse(cx, p.Y(0.74f), p.X(1) * 0.2f, p.Y(1) * 0.16f, scale(pal.body, 0.9f));
  p.pair_limb(p.S(0.06f), p.Y(0.8f), p.S(0.1f), p.Y(0.95f), std::max(0.8f, p.S(0.035f)),
              pal.accent);  // mandibles
  p.eyes(p.S(0.12f), p.Y(0.68f), p.S(0.06f), true);
  p.pair_ellipse(p.S(0.05f), p.Y(0.6f), std::max(0.8f, p.S(0.025f)), std::max(0.8f, p.S(0.025f)), pal.accent);
}

void draw_plant(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour leaf = hsv(110, 0.6f, 0.7f);
  p.pair_poly({p.S(0.05f), p.Y(0.95f), p.X(0.46f), p.Y(0.7f), p.X(0.3f), p.Y(0.99f)}, leaf);
  p.pair_poly({p.S(0.05f), p.Y(0.8f), p.X(0.44f), p.Y(0.45f), p.X(0.3f), p.Y(0.78f)}, scale(leaf, 0.9f));
  p.limb(cx, p.Y(0.5f), cx, p.Y(0.97f), std::max(1.0f, p.S(0.05f)), scale(leaf, 0.8f));
  // Petals round the face, more at each evolution.
  const int petals = 5 + 2 * p.stage();
  const float fy = p.Y(0.32f), pr = std::min(p.X(1) * 0.36f, p.Y(1) * 0.3f);
  for (int k = 0; k < petals; ++k) {
    const float a = -1.5708f + 6.2832f * k / petals;
    p.ellipse(cx + std::cos(a) * pr * 0.7f, fy + std::sin(a) * pr * 0.7f, pr * 0.38f, pr * 0.38f, pal.body);
  }
  p.body_ellipse(cx, fy, pr * 0.62f, pr * 0.62f, pal.belly);
  p.eyes(pr * 0.25f, fy - pr * 0.05f, pr * 0.14f, p.stage() >= 1);
  p.mouth(fy + pr * 0.3f, pr * 0.18f, p.stage() >= 2);
}

void draw_flame(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // Tongues of fire rising from a round body, taller at each evolution.
  const int tongues = 3 + p.stage();
  for (int k = 0; k < tongues; ++k) {
    const float dx = p.X(0.4f) * k / tongues;
    const float top = p.Y(0.02f + 0.1f * k / tongues);
    p.pair_poly({dx - p.X(0.14f), p.Y(0.55f), dx + p.X(0.08f), p.Y(0.55f), dx + p.X(0.04f), top},
                k % 2 ? rgbc(255, 150, 30) : rgbc(250, 90, 20));
    p.pair_poly(
        {dx - p.X(0.06f), p.Y(0.5f), dx + p.X(0.04f), p.Y(0.5f), dx + p.X(0.03f), (top + p.Y(0.5f)) / 2},
        rgbc(255, 230, 110));
  }
  p.pair_limb(p.X(0.15f), p.Y(0.8f), p.X(0.18f), p.Y(0.96f), p.S(0.07f), scale(pal.body, 0.8f));
  p.body_ellipse(cx, p.Y(0.62f), p.X(1) * 0.32f, p.Y(1) * 0.32f, pal.body);
  p.ellipse(cx, p.Y(0.7f), p.X(1) * 0.2f, p.Y(1) * 0.2f, mix(pal.belly, rgbc(255, 240, 120), 0.5f));
  p.eyes(p.S(0.13f), p.Y(0.55f), p.S(0.08f), p.stage() >= 1);
  p.mouth(p.Y(0.72f), p.S(0.08f), p.stage() >= 1);
}

void draw_eye(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  for (int k = 0; k < 3; ++k)
    p.pair_limb(p.X(0.18f + 0.08f * k), p.Y(0.7f), p.X(0.28f + 0.1f * k), p.Y(0.97f),
                std::max(1.0f, p.S(0.04f)), pal.accent);
  const float r = std::min(p.X(1) * 0.4f, p.Y(1) * 0.42f);
  p.body_ellipse(cx, p.Y(0.5f), p.X(1) * 0.4f, p.Y(1) * 0.42f, pal.body);
  p.spikes(p.Y(0.25f), p.Y(0.7f), p.X(0.38f), p.S(0.1f));
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.6f, r * 0.5f, flat_shade({1, 1, 1}, pal.line, 1.2f));
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.3f, r * 0.36f, rgbc(220, 40, 40));
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.12f, r * 0.26f, rgbc(10, 0, 10));
  p.raw().fill_ellipse(cx - r * 0.12f, p.Y(0.42f), std::max(1.0f, r * 0.07f), std::max(1.0f, r * 0.07f),
                       colour{1, 1, 1});
  p.mouth(p.Y(0.8f), p.S(0.12f), true);
}

void draw_turtle(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  p.pair_limb(p.X(0.3f), p.Y(0.72f), p.X(0.38f), p.Y(0.95f), p.S(0.09f), pal.belly);
  p.raw().fill_ellipse(cx, p.Y(0.62f), p.X(1) * 0.48f, p.Y(1) * 0.36f,
                       p.body_shade(pal.body, cx, p.Y(0.55f), p.X(0.48f)));
  // Shell plates.
  for (int k = -1; k <= 1; ++k)
    p.raw().fill_ellipse(cx + k * p.X(0.22f), p.Y(0.56f), p.X(1) * 0.1f, p.Y(1) * 0.14f,
                         flat_shade(mix(pal.body, pal.accent, 0.3f), pal.line, 1.0f));
  p.spikes(p.Y(0.4f), p.Y(0.6f), p.X(0.44f), p.S(0.1f));
  p.raw().fill_rect(static_cast<int>(cx - p.X(0.46f)), static_cast<int>(p.Y(0.84f)),
                    static_cast<int>(p.X(0.92f)), 2, pal.line);
  p.body_ellipse(cx, p.Y(0.35f), p.S(0.2f), p.S(0.17f), pal.belly);
  p.eyes(p.S(0.09f), p.Y(0.33f), p.S(0.06f), p.stage() >= 1);
  p.mouth(p.Y(0.42f), p.S(0.05f), false);
}

void draw_knight(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour metal = mix(pal.body, rgbc(200, 205, 215), 0.45f);
  // Cape behind, legs, armoured body, a sword held upright on one side and a shield on the other
  // would break the symmetry, so both hands rest on a sword before the body.
  p.poly({cx - p.X(0.4f), p.Y(0.98f), cx - p.X(0.26f), p.Y(0.3f), cx + p.X(0.26f), p.Y(0.3f), cx + p.X(0.4f),
          p.Y(0.98f)},
         scale(pal.accent, 0.6f));
  p.pair_limb(p.X(0.1f), p.Y(0.65f), p.X(0.13f), p.Y(0.95f), p.S(0.08f), metal);
  p.pair_ellipse(p.X(0.14f), p.Y(0.96f), p.S(0.09f), p.S(0.04f), pal.line);
  p.raw().fill_polygon({cx - p.X(0.24f), p.Y(0.32f), cx + p.X(0.24f), p.Y(0.32f), cx + p.X(0.15f), p.Y(0.72f),
                        cx - p.X(0.15f), p.Y(0.72f)},
                       p.body_shade(metal, cx, p.Y(0.45f), p.X(0.25f)));
  p.pair_ellipse(p.X(0.24f), p.Y(0.34f), p.S(0.12f), p.S(0.08f), pal.body);  // pauldrons
  p.spikes(p.Y(0.3f), p.Y(0.4f), p.X(0.3f), p.S(0.08f));
  p.pair_limb(p.X(0.26f), p.Y(0.38f), p.X(0.05f), p.Y(0.6f), p.S(0.05f), metal);
  p.limb(cx, p.Y(0.08f + 0.05f), cx, p.Y(0.9f), std::max(1.0f, p.S(0.035f)), rgbc(230, 235, 245));  // blade
  p.limb(cx - p.S(0.12f), p.Y(0.58f), cx + p.S(0.12f), p.Y(0.58f), std::max(1.0f, p.S(0.03f)),
         rgbc(230, 180, 50));
  p.ellipse(cx, p.Y(0.6f), p.S(0.06f), p.S(0.05f), metal);  // gauntlets on the hilt
  // Helmet with a visor slit.
  p.body_ellipse(cx, p.Y(0.18f), p.S(0.17f), p.Y(1) * 0.14f, metal);
  p.raw().fill_capsule(cx - p.S(0.11f), p.Y(0.19f), cx + p.S(0.11f), p.Y(0.19f), std::max(1.0f, p.S(0.025f)),
                       rgbc(15, 10, 20));
  p.pair_ellipse(p.S(0.05f), p.Y(0.19f), std::max(0.8f, p.S(0.018f)), std::max(0.8f, p.S(0.018f)), pal.eye);
  if (p.stage() >= 1 || id == 95 || id == 63) p.horns(p.S(0.1f), p.Y(0.1f), p.Y(0.1f));
  if (p.variant() == 0) {  // a plume along the crest
    p.poly({cx - p.S(0.03f), p.Y(0.08f), cx + p.S(0.03f), p.Y(0.08f), cx + p.S(0.1f), 1, cx - p.S(0.02f), 2},
           pal.accent);
  } else if (p.variant() == 2) {  // a cheek guard on both sides
    p.pair_poly({p.S(0.12f), p.Y(0.14f), p.S(0.2f), p.Y(0.2f), p.S(0.13f), p.Y(0.3f)}, pal.body);
  }
}

// The robed casters: a hooded face with glowing eyes under a tall hat, holding a crystal orb.
void draw_mage(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour robe = scale(pal.body, 0.8f);
  p.raw().fill_polygon({cx - p.X(0.2f), p.Y(0.3f), cx + p.X(0.2f), p.Y(0.3f), cx + p.X(0.46f), p.Y(0.99f),
                        cx - p.X(0.46f), p.Y(0.99f)},
                       p.body_shade(robe, cx, p.Y(0.6f), p.X(0.4f)));
  p.poly({cx - p.X(0.05f), p.Y(0.4f), cx + p.X(0.05f), p.Y(0.4f), cx + p.X(0.1f), p.Y(0.99f), cx - p.X(0.1f),
          p.Y(0.99f)},
         pal.accent);  // the robe's front panel
  p.spikes(p.Y(0.3f), p.Y(0.36f), p.X(0.18f), p.S(0.08f));
  p.pair_limb(p.X(0.2f), p.Y(0.34f), p.X(0.07f), p.Y(0.56f), p.S(0.07f), robe);  // sleeves
  const float orb = std::max(2.0f, p.S(0.1f));
  p.raw().fill_ellipse(
      cx, p.Y(0.56f), orb, orb,
      rounded_shade(mix(pal.eye, colour{1, 1, 1}, 0.3f), pal.line, cx, p.Y(0.56f), orb, 1.0f));
  p.pair_ellipse(orb * 0.9f, p.Y(0.6f), p.S(0.05f), p.S(0.04f), pal.belly);  // hands round the orb
  // Hood and face in shadow.
  p.ellipse(cx, p.Y(0.25f), p.S(0.19f), p.Y(1) * 0.13f, robe);
  p.raw().fill_ellipse(cx, p.Y(0.27f), p.S(0.12f), p.Y(1) * 0.08f, rgbc(20, 12, 30));
  p.pair_ellipse(p.S(0.05f), p.Y(0.27f), std::max(0.9f, p.S(0.025f)), std::max(0.9f, p.S(0.02f)),
                 mix(pal.eye, rgbc(255, 255, 160), 0.5f));
  // The tall hat, bent at the tip.
  p.poly({cx - p.S(0.3f), p.Y(0.15f), cx + p.S(0.3f), p.Y(0.15f), cx + p.S(0.06f), p.Y(0.06f),
          cx + p.S(0.16f), 1, cx - p.S(0.08f), p.Y(0.05f)},
         pal.accent);
  p.raw().fill_capsule(cx - p.S(0.28f), p.Y(0.15f), cx + p.S(0.28f), p.Y(0.15f), std::max(1.0f, p.S(0.025f)),
                       scale(pal.accent, 0.6f));
}

// The guide's true form: the round friendly face gone dark, with horns, a cruel grin and a sword.
void draw_true_guide(painter& p) {
  const float cx = p.cx();
  const colour dark = rgbc(58, 30, 80), cape = rgbc(110, 10, 40), line = rgbc(16, 4, 24);
  p.poly({cx - p.X(0.48f), p.Y(0.98f), cx - p.X(0.3f), p.Y(0.42f), cx + p.X(0.3f), p.Y(0.42f),
          cx + p.X(0.48f), p.Y(0.98f)},
         cape);
  p.raw().fill_polygon({cx - p.X(0.42f), p.Y(0.98f), cx - p.X(0.3f), p.Y(0.9f), cx - p.X(0.2f), p.Y(0.98f),
                        cx - p.X(0.1f), p.Y(0.9f), cx, p.Y(0.98f), cx + p.X(0.1f), p.Y(0.9f), cx + p.X(0.2f),
                        p.Y(0.98f), cx + p.X(0.3f), p.Y(0.9f), cx + p.X(0.42f), p.Y(0.98f)},
                       scale(cape, 0.6f));
  p.raw().fill_ellipse(cx, p.Y(0.66f), p.X(0.3f), p.Y(0.3f),
                       rounded_shade(dark, line, cx, p.Y(0.6f), p.X(0.3f), 1.4f));
  // The same round head as the friendly guide, and the same little cap, now cracked and black.
  p.raw().fill_ellipse(cx, p.Y(0.34f), p.X(0.3f), p.Y(0.25f),
                       rounded_shade(dark, line, cx, p.Y(0.3f), p.X(0.3f), 1.4f));
  p.raw().fill_polygon({cx - p.X(0.18f), p.Y(0.13f), cx + p.X(0.18f), p.Y(0.13f), cx + p.X(0.14f), p.Y(0.02f),
                        cx - p.X(0.14f), p.Y(0.02f)},
                       flat_shade(rgbc(20, 10, 30), line, 1.2f));
  for (int side : {-1, 1}) {
    const float hx = cx + side * p.X(0.2f);
    p.raw().fill_polygon(
        {hx - side * p.X(0.06f), p.Y(0.2f), hx + side * p.X(0.06f), p.Y(0.22f), hx + side * p.X(0.16f), 1},
        flat_shade(rgbc(220, 210, 190), line, 1.2f));
    // Glowing red eyes under angry brows.
    const float ex = cx + side * p.X(0.12f), ey = p.Y(0.33f);
    p.raw().fill_ellipse(ex, ey, p.X(0.07f), p.Y(0.05f), flat_shade(rgbc(255, 60, 40), line, 1.0f));
    p.raw().fill_ellipse(ex, ey, p.X(0.02f), p.Y(0.04f), rgbc(255, 230, 120));
    p.raw().fill_capsule(ex - side * p.X(0.08f), ey - p.Y(0.1f), ex + side * p.X(0.08f), ey - p.Y(0.05f),
                         1.5f, line);
  }
  // A wide grin full of fangs.
  p.raw().fill_ellipse(cx, p.Y(0.46f), p.X(0.17f), p.Y(0.05f), rgbc(30, 0, 10));
  for (int k = -3; k <= 3; ++k) {
    const float fx = cx + k * p.X(0.045f);
    p.raw().fill_polygon({fx - 2, p.Y(0.43f), fx + 2, p.Y(0.43f), fx, p.Y(0.48f)}, colour{1, 1, 1});
  }
  // The sword it fights with, held before it.
  p.raw().fill_capsule(cx, p.Y(0.5f), cx, p.Y(0.97f), 2.0f, flat_shade(rgbc(200, 210, 230), line, 0.8f));
  p.raw().fill_capsule(cx - p.X(0.12f), p.Y(0.6f), cx + p.X(0.12f), p.Y(0.6f), 2.0f, rgbc(200, 160, 40));
  p.raw().fill_ellipse(cx, p.Y(0.55f), 3, 3, rgbc(200, 30, 60));
}

}  // namespace

canvas make_monster(int id) {
  // Three sheets are narrower than their sprites; the creature is drawn to the sheet so that none
  // of it is cut off (the battle stretches the sheet over the sprite's width when it mirrors it).
  canvas c(core::species_sheet_width(id), core::species_sprite_height(id));
  int root = id, stage = 0;
  while (int from = evolves_from(root)) {
    root = from;
    ++stage;
  }
  // The rare dragons and the champions' dragons stand alone but are drawn as fully grown.
  if (id == 94 || id == 103 || id == 111 || id == 112) stage = 2;
  palette pal = line_palette(root, stage);
  painter p(c, pal, std::min(stage, 2),
            static_cast<int>((static_cast<uint32_t>(root) * 2654435761u >> 20) % 3));
  if (id == 104) {
    draw_true_guide(p);
    return c;
  }
  switch (plans[id]) {
    case plan::blob:
      draw_blob(p, id);
      break;
    case plan::biped:
      draw_biped(p, id);
      break;
    case plan::quadruped:
      draw_quadruped(p, id);
      break;
    case plan::bird:
      draw_bird(p, id);
      break;
    case plan::dragon:
      draw_dragon(p, id);
      break;
    case plan::serpent:
      draw_serpent(p, id);
      break;
    case plan::ghost:
      draw_ghost(p, id);
      break;
    case plan::golem:
      draw_golem(p, id);
      break;
    case plan::skeleton:
      draw_skeleton(p, id);
      break;
    case plan::bug:
      draw_bug(p, id);
      break;
    case plan::plant:
      draw_plant(p, id);
      break;
    case plan::flame:
      draw_flame(p, id);
      break;
    case plan::eye:
      draw_eye(p, id);
      break;
    case plan::turtle:
      draw_turtle(p, id);
      break;
    case plan::knight:
      if (id == 36 || id == 37 || id == 96)
        draw_mage(p, id);
      else
        draw_knight(p, id);
      break;
  }
  return c;
}

}  // namespace artgen
