// The living beasts: slimes, walkers on two legs and on four, birds, dragons, serpents, turtles,
// bugs and flowers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/species_table.h"
#include "monster_painter.h"

namespace artgen {

// Each function paints one body plan onto the painter's canvas, roughly from back to front,
// because a later shape covers an earlier one: ears go down before the head, for example, and the
// face comes near the end. Heights come from Y, most sideways distances are measured from the
// centre line so that both halves match, and S keeps round parts round on a wide or tall sprite.
// The stage adds parts such as horns, coils or petals, and the id singles out a few species.
// Nothing is kept between calls except the pixels, which the blob and the bandaged biped read
// back.
void draw_blob(painter& p, int id) {
  const auto& pal = p.pal();
  const float top = p.stage() >= 1 ? 0.22f : 0.08f;
  // The ellipse ends at about 1.06 of the height, so the canvas edge cuts it off flat. With h_ =
  // 64 and top = 0.08 the centre is at 39.4 and the radius is 30.9, which reaches 70.3 on a canvas
  // 66 rows high.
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
  // The crown replaces the horns at every stage. Subtracting 1 takes Y's margin off again, so its
  // points end at y = 1 whatever the height. The horns' base lies 0.02 of the box height further
  // down than the longest horn is long, which keeps the tips just below the top edge.
  if (id == core::jackpot_species)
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
  // The ears are rooted a little below the head's top and painted first, so that the head hides
  // their lower ends.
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
        // Every second block of six columns drops the band by one row: for y = 8, columns 0 to 5
        // darken row 8 and columns 6 to 11 darken row 9. That shift can pass the last row, so the
        // height is checked before a pixel is read. Asking for an opaque pixel above spares the
        // top rim, and the limit on red leaves dark pixels as they are.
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
    // The angles run from 18 to 162 degrees, over the top of the head and clear of the jaw: at
    // stage 1 they are 18, 66, 114 and 162. The sines are scaled down to flatten the ring, and r0
    // is less than the head's half-width, so the head painted afterwards covers most of the inner
    // ends.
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
    // X(0.5) - 1 is exactly half the box width, so the wing tips touch the box's sides. Lower rows
    // spread flatter: with h_ = 100, row 0 rises from 31 to 12, row 1 only from 39 to 26.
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
  // These ids share the plan but get higher wings, up to two more belly bands, longer horns and a
  // gem.
  const bool great = id == 111 || id == 112 || id == 103 || id == 94;
  // Bat wings with ribs, spread wide behind the body.
  const float wing_top = great ? 0.02f : 0.1f;
  p.pair_poly({p.X(0.1f), p.Y(0.42f), p.X(0.3f), p.Y(wing_top), p.X(0.5f) - 1, p.Y(wing_top + 0.1f),
               p.X(0.44f), p.Y(0.4f), p.X(0.48f), p.Y(0.58f), p.X(0.34f), p.Y(0.5f), p.X(0.26f), p.Y(0.64f)},
              mix(pal.body, pal.accent, 0.35f));
  // The ribs fan out from near the wing's root, each ending 0.09 further out and 0.22 lower than
  // the last. The floor of 0.8 takes over when the box's shorter side is under about 67 pixels,
  // where S(0.012) would be too thin.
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
  // The break keeps the bands on the belly: k = 5 lands at 0.82 and k = 6 would land at 0.88, so
  // six is the most that can show, even where a great one at stage 2 asks for seven.
  for (int k = 0; k < 3 + p.stage() + (great ? 2 : 0); ++k) {
    const float y = p.Y(0.52f + 0.06f * k);
    if (y > p.Y(0.86f)) break;
    // This uses a plain colour because a capsule of half a pixel's radius painted through limb
    // would be nothing but outline.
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
  // Outer coils go down first, so that each nearer one overlaps its neighbour. With two coils the
  // centres lie at 0.4 and 0.8 of X(0.44), while each radius is 0.44 of X(0.5), more than the step
  // between them.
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

void draw_turtle(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  p.pair_limb(p.X(0.3f), p.Y(0.72f), p.X(0.38f), p.Y(0.95f), p.S(0.09f), pal.belly);
  // The shell bypasses body_ellipse so that its shading can be centred at 0.55, above the shape's
  // own centre at 0.62. The spots still come from body_shade.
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

void draw_bug(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const bool snail = id == 17 || id == 18;
  if (snail) {
    p.body_ellipse(cx, p.Y(0.85f), p.X(1) * 0.48f, p.Y(1) * 0.15f, pal.belly);
    p.ellipse(cx, p.Y(0.5f), p.X(1) * 0.34f, p.Y(1) * 0.42f, pal.body);
    // The rings shrink from 0.75 through 0.5 to 0.25, largest first so that each stays visible,
    // and take on more accent as they shrink. Quarters are exact in a float, so the loop runs
    // three times.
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
    // Starting at -90 degrees puts the first petal straight up, as y grows downwards. Five petals
    // leave thin gaps, being 0.76 pr across with centres 0.82 pr apart, and seven overlap. They
    // reach in to 0.32 pr from the centre, which the face of radius 0.62 pr then covers.
    const float a = -1.5708f + 6.2832f * k / petals;
    p.ellipse(cx + std::cos(a) * pr * 0.7f, fy + std::sin(a) * pr * 0.7f, pr * 0.38f, pr * 0.38f, pal.body);
  }
  p.body_ellipse(cx, fy, pr * 0.62f, pr * 0.62f, pal.belly);
  p.eyes(pr * 0.25f, fy - pr * 0.05f, pr * 0.14f, p.stage() >= 1);
  p.mouth(fy + pr * 0.3f, pr * 0.18f, p.stage() >= 2);
}

}  // namespace artgen
