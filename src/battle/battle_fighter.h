// The two sides of an action as user and target, and the working values of one action: what the
// hit, its effects and the status conditions share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/battle_state.h"
#include "core/technique_table.h"

namespace battle {

inline side other_side(side s) {
  return s == side::party ? side::enemy : side::party;
}

// One side of the battle seen through references into the state: the fighting party monster (its
// record and its slot's entries) or the opponent.
struct fighter {
  side who;
  int species;
  std::string name;
  int64_t max_hp;
  int64_t attack;
  int64_t defence;
  int64_t intelligence;
  int64_t dexterity;
  int64_t luck;
  hp_value& hp;
  std::array<bool, condition_count>& status;
  std::array<uint8_t, condition_count>& turns;
  int16_t& attack_stage;
  int16_t& defence_stage;
  int16_t& accuracy_stage;
  int16_t& evasion_stage;
};
fighter fighter_of(core::game& g, battle_state& b, side who);

// The working values of one action; they die with it.
struct action {
  side user;
  int technique_id;
  const core::technique_entry& technique;
  int32_t damage = 0;
  hp_value hp_before = 0;
  hp_value hp_after = 0;
};

// No floor at 0: a monster that falls keeps its HP below it until the panels are next drawn.
void lower_hp(hp_value& hp, int64_t amount);

}  // namespace battle
