// Setting a battle up: the kind, background and music of the place, the first opponent and its
// record, the party's HP and who moves first.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "battle/battle_state.h"

namespace battle {

// Everything between the call of run_battle and its first frame.
void set_up_battle(core::game& g, battle_state& b, core::place_number place);

// Builds the opponent of the species at the level that stands in b.enemy.level: abilities grown
// by rank, max HP, and every technique learned up to that level, newest first.
void generate_enemy(core::game& g, battle_state& b, int16_t species);

// Sorts entries lo..hi of the list into descending order.
void sort_descending(std::span<int16_t> list, int lo, int hi);

// The five abilities (attack, defence, intelligence, dexterity, luck) by rank: entry r is the
// ability with the r-th highest value; equal values rank in that column order.
std::array<int, 5> rank_abilities(const std::array<int16_t, 5>& value);

// A full party of the rare species meets the rare opponents in the wild.
bool party_meets_rare_encounter(const core::party_slots& party);

}  // namespace battle
