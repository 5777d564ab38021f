// The armed ones: knights, robed casters and the guide's true form.
#include <algorithm>

#include "monster_painter.h"

namespace artgen {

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
void draw_true_guide(painter& p, int) {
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

}  // namespace artgen
