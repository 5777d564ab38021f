// The unliving: ghosts, stone golems, skeletons, living flames and floating eyes.
#include <algorithm>
#include <vector>

#include "monster_painter.h"

namespace artgen {

// The body is one polygon: its top line at 0.4 of the height, then a hem that zigzags from the
// left edge to the right. The limbs go down first and the head and face last, because later shapes
// paint over earlier ones.
void draw_ghost(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // A sheet-like body with a wavy hem.
  const float rx = p.X(1) * 0.4f;
  std::vector<float> body{cx - rx, p.Y(0.4f)};
  // At stage 0 there are 4 waves, so k runs 0 to 4 and the hem sits at 0.99, 0.86, 0.99, 0.86,
  // 0.99. Each evolution adds one more step within the same width.
  const int waves = 4 + p.stage();
  for (int k = 0; k <= waves; ++k) {
    const float x = cx - rx + 2 * rx * k / waves;
    body.push_back(x);
    body.push_back(p.Y(k % 2 ? 0.86f : 0.99f));
  }
  body.push_back(cx + rx);
  body.push_back(p.Y(0.4f));
  // Drawn before the body so that the inner ends, at 0.32 against a body half-width of 0.4, are
  // covered. The hands rise with the stage, from 0.4 of the height at stage 0 to 0.3 at stage 2.
  p.pair_limb(p.X(0.32f), p.Y(0.5f), p.X(0.47f), p.Y(0.4f - 0.05f * p.stage()), p.S(0.06f),
              pal.body);  // arms
  p.raw().fill_polygon(body, p.body_shade(pal.body, cx, p.Y(0.5f), rx));
  // The dome has the same half-width as the polygon and is centred just above its flat top, so it
  // hides that straight edge and the sides run on without a step.
  p.body_ellipse(cx, p.Y(0.38f), rx, p.Y(1) * 0.34f, pal.body);
  if (p.stage() >= 1)
    p.pair_poly({p.S(0.1f), p.Y(0.12f), p.S(0.24f), p.Y(0.1f), p.S(0.3f), p.Y(0.0f) + 1}, pal.accent);
  p.eyes(p.S(0.14f), p.Y(0.36f), p.S(0.09f), p.stage() >= 1);
  p.ellipse(cx, p.Y(0.55f), p.S(0.08f), p.S(0.06f), pal.line);  // an open mouth
}

// Layered from back to front: legs, arms, torso, core, head, then the eyes. Scaling the one stone
// colour down for the legs and up for the head keeps the blocks apart without further palette
// entries.
void draw_golem(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour stone = pal.body;
  p.pair_poly({p.X(0.1f), p.Y(0.62f), p.X(0.3f), p.Y(0.62f), p.X(0.3f), p.Y(0.99f), p.X(0.08f), p.Y(0.99f)},
              scale(stone, 0.85f));
  // The inner shoulder corner at 0.32 lies under the torso, which is 0.34 wide there on each side,
  // so no gap opens between them.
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
  // A dark slot across the head, with the eyes drawn into it afterwards. The lower limits of 1
  // keep both visible on small sprites, where the scaled sizes would fall under a pixel.
  p.raw().fill_capsule(cx - p.S(0.13f), p.Y(0.13f), cx + p.S(0.13f), p.Y(0.13f), std::max(1.0f, p.S(0.035f)),
                       pal.line);
  p.pair_ellipse(p.S(0.08f), p.Y(0.13f), std::max(1.0f, p.S(0.03f)), std::max(1.0f, p.S(0.025f)), pal.accent);
}

// The plan table sends species 3, 4 and 5 here. The thin bones all have a minimum thickness, since
// they are small fractions of the sprite and would fade out on the smallest ones.
void draw_skeleton(painter& p, int id) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  const colour bone = mix(pal.body, rgbc(245, 238, 215), 0.6f);
  p.pair_limb(p.S(0.12f), p.Y(0.66f), p.S(0.16f), p.Y(0.96f), std::max(1.0f, p.S(0.04f)), bone);
  p.pair_limb(p.S(0.15f), p.Y(0.38f), p.X(0.4f), p.Y(0.62f), std::max(1.0f, p.S(0.035f)), bone);
  p.limb(cx, p.Y(0.35f), cx, p.Y(0.68f), std::max(1.0f, p.S(0.035f)), bone);  // spine
  for (int k = 0; k < 3; ++k) {                                               // ribs
    // Each lower rib is shorter: the first is at 0.42 with reach 0.16, the last at 0.56 with reach
    // 0.12. Both halves start at offset 0, on the spine, and slope down outwards.
    const float y = p.Y(0.42f + 0.07f * k);
    p.pair_limb(0, y, p.S(0.16f - 0.02f * k), y + p.S(0.04f), std::max(0.8f, p.S(0.025f)), bone);
  }
  p.ellipse(cx, p.Y(0.68f), p.S(0.14f), p.S(0.06f), bone);  // pelvis
  // The skull reaches down to 0.37 of the height and so covers the top of the spine, which starts
  // at 0.35.
  p.ellipse(cx, p.Y(0.2f), p.S(0.22f), p.Y(1) * 0.17f, bone);
  p.pair_ellipse(p.S(0.09f), p.Y(0.2f), p.S(0.065f), p.S(0.07f), rgbc(20, 10, 20));
  p.pair_ellipse(p.S(0.09f), p.Y(0.21f), std::max(0.8f, p.S(0.02f)), std::max(0.8f, p.S(0.02f)),
                 rgbc(255, 80, 60));
  p.mouth(p.Y(0.31f), p.S(0.07f), true);
  // The held piece starts at the very point where the arms end, 0.4 across and 0.62 down; move the
  // two together.
  if (p.stage() >= 1)
    p.pair_limb(p.X(0.4f), p.Y(0.62f), p.X(0.46f), p.Y(0.2f), std::max(1.0f, p.S(0.025f)), pal.accent);
  if (id == 5) p.crown(p.Y(0.06f), p.S(0.16f), p.Y(0.06f));
}

void draw_flame(painter& p, int) {
  const auto& pal = p.pal();
  const float cx = p.cx();
  // Tongues of fire rising from a round body, taller at each evolution.
  const int tongues = 3 + p.stage();
  for (int k = 0; k < tongues; ++k) {
    // Dividing by the count, not the count less one, keeps the outermost tongue short of 0.4. With
    // 3 tongues the offsets are 0, 0.133 and 0.267, and the tips sink from 0.02 to 0.087.
    const float dx = p.X(0.4f) * k / tongues;
    const float top = p.Y(0.02f + 0.1f * k / tongues);
    p.pair_poly({dx - p.X(0.14f), p.Y(0.55f), dx + p.X(0.08f), p.Y(0.55f), dx + p.X(0.04f), top},
                k % 2 ? rgbc(255, 150, 30) : rgbc(250, 90, 20));
    p.pair_poly(
        {dx - p.X(0.06f), p.Y(0.5f), dx + p.X(0.04f), p.Y(0.5f), dx + p.X(0.03f), (top + p.Y(0.5f)) / 2},
        rgbc(255, 230, 110));
  }
  p.pair_limb(p.X(0.15f), p.Y(0.8f), p.X(0.18f), p.Y(0.96f), p.S(0.07f), scale(pal.body, 0.8f));
  // Painted after the tongues because it hides their flat bases at 0.5 and 0.55; its own top is at
  // 0.3.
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
  // The eyeball parts are sized by the smaller body radius, so they keep their proportions on wide
  // or tall sprites. With radii of 40 and 25, r is 25 and the white is 15 by 12.5.
  const float r = std::min(p.X(1) * 0.4f, p.Y(1) * 0.42f);
  p.body_ellipse(cx, p.Y(0.5f), p.X(1) * 0.4f, p.Y(1) * 0.42f, pal.body);
  p.spikes(p.Y(0.25f), p.Y(0.7f), p.X(0.38f), p.S(0.1f));
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.6f, r * 0.5f, flat_shade({1, 1, 1}, pal.line, 1.2f));
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.3f, r * 0.36f, rgbc(220, 40, 40));
  // Much taller than wide, which makes the pupil a vertical slit. White, iris, pupil and highlight
  // must stay in this order, as each lies on the one before.
  p.raw().fill_ellipse(cx, p.Y(0.47f), r * 0.12f, r * 0.26f, rgbc(10, 0, 10));
  p.raw().fill_ellipse(cx - r * 0.12f, p.Y(0.42f), std::max(1.0f, r * 0.07f), std::max(1.0f, r * 0.07f),
                       colour{1, 1, 1});
  p.mouth(p.Y(0.8f), p.S(0.12f), true);
}

}  // namespace artgen
