// Drawing the battle window: the two monsters on the ground line, the status panels with their HP
// bars and icons, the status-condition animations and the HP count-downs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "battle/battle_state.h"
#include "core/art.h"

namespace battle {

inline constexpr int ground_y = 350;
inline constexpr int party_sprite_x = 158;
inline constexpr int enemy_sprite_x = 528;
inline constexpr int gauge_full_width = core::known_art_size("pic_guage").width;

void draw_status_panels(core::game& g, battle_state& b);
void draw_party_status_icons(core::game& g, const battle_state& b);
void draw_enemy_status_icons(core::game& g, const battle_state& b);
void draw_battle_monsters(core::game& g, battle_state& b);
void play_status_animation(core::game& g, battle_state& b, int kind, side over);
// Plays `sound` and shows the strip's frames at (x, y), one each 65 ms, each over what `draw_under`
// has drawn on the cleared window; the window is presented after every frame.
void play_strip(core::game& g, const std::string& sound, core::animation_strip strip, int x, int y,
                const std::function<void()>& draw_under);
void animate_party_hp(core::game& g, battle_state& b, hp_value from, hp_value to);
void animate_enemy_hp(core::game& g, battle_state& b, hp_value from, hp_value to);

// Where the frames of an animation over a monster of this species go, with the sprite's left edge
// at base_x and its feet on the ground line.
struct point {
  int16_t x;
  int16_t y;
};
point animation_position(int species, int base_x);

// HP / max HP of the full bar, rounded half to even.
int16_t gauge_width(hp_value hp, hp_value max_hp);

}  // namespace battle
