// The constant data of every technique, indexed by technique id: name, accuracy, power,
// description, attribute, effect and the last frame of its animation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

inline constexpr int technique_table_rows = 157;

struct technique_entry {
  std::string_view name;
  int16_t accuracy = 0;  // hit chance in percent
  int16_t power = 0;     // damage power, stage points, or percent healed, by effect
  std::string_view description;
  int16_t attribute = 0;   // a technique_attribute
  int16_t effect = 0;      // a technique_effect
  int16_t last_frame = 0;  // the animation shows frames 0..last_frame
};

// Codes 1..3 pick the damage formula; 4..6 only classify healing and stage techniques.
enum technique_attribute : int16_t {
  physical = 1,
  magic = 2,
  semi_magic = 3,
  healing = 4,
  raise = 5,
  lower = 6,
};

// No technique carries codes 0, 8, 19 or 20; they are named for what an action does with them.
enum technique_effect : int16_t {
  effect_none = 0,  // the animation plays where the last one did; nothing shakes, no damage
  effect_damage = 1,
  effect_burn_chance = 2,
  effect_ignore_defence = 3,
  effect_raise_attack = 4,
  effect_raise_defence = 5,
  effect_lower_attack = 6,
  effect_lower_defence = 7,
  effect_unused_damage_8 = 8,  // damages as effect_damage does
  effect_poison_chance = 9,
  effect_paralysis_chance = 10,
  effect_confusion_chance = 11,
  effect_flinch_chance = 12,
  effect_critical_chance = 13,
  effect_heal = 14,  // power is the percent of max HP healed
  effect_recoil = 15,
  effect_poison = 16,
  effect_darkness_chance = 17,
  effect_darkness = 18,
  effect_unused_target_19 = 19,  // the target shakes under the animation; nothing else
  effect_unused_damage_20 = 20,  // damages as effect_damage does
  effect_hp_scaled = 21,
  effect_lower_defence_chance = 22,
  effect_lower_attack_chance = 23,
  effect_burn = 24,
  effect_sleep = 25,
  effect_paralysis = 26,
  effect_confusion = 27,
  effect_raise_accuracy = 28,
  effect_raise_evasion = 29,
  effect_lower_accuracy = 30,
  effect_lower_evasion = 31,
  effect_drain = 32,
  effect_instant_kill = 33,
  effect_defence_attack = 34,
  effect_sure_hit = 35,
  effect_unstable_damage = 36,
  // One past the last code: codes from here up do what effect_none does. A new code goes above.
  effect_code_end,
};

extern const std::array<technique_entry, technique_table_rows> technique_table;

// The row of a technique id; any id outside 1..156 reads as the empty row.
const technique_entry& technique_of(int id);
// The display name of an attribute code, "" for any other code.
std::string_view get_attribute_name(int code);

}  // namespace core
