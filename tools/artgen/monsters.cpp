// The monsters: each species is a body plan drawn to its sprite's size, in its evolution line's
// colours, more elaborate at each evolution. Bodies are symmetric and stand on the sprite's bottom
// edge, since the battle puts every sprite's bottom on the same ground line.
#include <algorithm>
#include <cmath>

#include "core/species_sizes.h"
#include "core/species_table.h"
#include "monster_painter.h"
#include "pictures.h"

namespace artgen {

namespace {

// The body plan of each species id (0, 62 and 64 have none).
using body_plan = void (*)(painter& p, int id);
constexpr body_plan plans[113] = {
    draw_blob,                                                                        // 0
    draw_blob,      draw_blob,      draw_skeleton,  draw_skeleton,   draw_skeleton,   // 1..5
    draw_biped,     draw_biped,     draw_biped,     draw_golem,      draw_golem,      // 6..10
    draw_golem,     draw_quadruped, draw_ghost,     draw_biped,      draw_bird,       // 11..15
    draw_bird,      draw_bug,       draw_bug,       draw_turtle,     draw_biped,      // 16..20
    draw_quadruped, draw_quadruped, draw_eye,       draw_dragon,     draw_dragon,     // 21..25
    draw_quadruped, draw_quadruped, draw_plant,     draw_plant,      draw_biped,      // 26..30
    draw_serpent,   draw_dragon,    draw_dragon,    draw_blob,       draw_blob,       // 31..35
    draw_mage,      draw_mage,      draw_dragon,    draw_quadruped,  draw_biped,      // 36..40
    draw_ghost,     draw_ghost,     draw_bug,       draw_bug,        draw_eye,        // 41..45
    draw_golem,     draw_flame,     draw_flame,     draw_ghost,      draw_ghost,      // 46..50
    draw_plant,     draw_plant,     draw_quadruped, draw_quadruped,  draw_dragon,     // 51..55
    draw_dragon,    draw_blob,      draw_golem,     draw_bird,       draw_bird,       // 56..60
    draw_golem,     draw_blob,      draw_knight,    draw_blob,       draw_dragon,     // 61..65
    draw_bug,       draw_quadruped, draw_biped,     draw_biped,      draw_biped,      // 66..70
    draw_knight,    draw_bird,      draw_bird,      draw_quadruped,  draw_quadruped,  // 71..75
    draw_quadruped, draw_turtle,    draw_serpent,   draw_dragon,     draw_golem,      // 76..80
    draw_quadruped, draw_flame,     draw_flame,     draw_bird,       draw_bird,       // 81..85
    draw_plant,     draw_plant,     draw_blob,      draw_blob,       draw_turtle,     // 86..90
    draw_turtle,    draw_ghost,     draw_ghost,     draw_dragon,     draw_knight,     // 91..95
    draw_mage,      draw_blob,      draw_flame,     draw_serpent,    draw_serpent,    // 96..100
    draw_quadruped, draw_biped,     draw_dragon,    draw_true_guide, draw_knight,     // 101..105
    draw_blob,      draw_ghost,     draw_ghost,     draw_biped,      draw_biped,      // 106..110
    draw_dragon,    draw_dragon,                                                      // 111..112
};

// Hues chosen by hand for the lines whose names say what they are; the rest take one from the id.
float line_hue(int root, float& saturation) {
  saturation = 0.6f;
  switch (root) {
    case 1:
    case core::jackpot_species:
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
  plans[id](p, id);
  return c;
}

}  // namespace artgen
