// The two records every subsystem passes around: a monster of the party or the storage, and the
// opponent of a battle.
#pragma once

#include <array>
#include <cstdint>

#include "core/numbers.h"

namespace core {

// A party slot or storage entry; species 0 means empty, and an empty record is all zeros.
struct monster_record {
  fixed4 species;
  fixed4 level;
  fixed4 max_hp;
  fixed4 attack;
  fixed4 defence;
  fixed4 intelligence;
  fixed4 dexterity;
  fixed4 luck;
  std::array<fixed4, 5> technique;  // technique1..technique5, 0 = empty
  fixed4 exp_threshold;             // experience needed for the next level
  fixed4 exp;                       // current experience

  bool empty() const { return species == fixed4{0}; }
  friend bool operator==(const monster_record&, const monster_record&) = default;
};
inline constexpr int monster_record_fields = 15;

// The opponent: 21 signed 16-bit numbers; its current HP is held separately.
struct enemy_record {
  int16_t species = 0;
  int16_t level = 0;
  int16_t max_hp = 0;
  int16_t attack = 0;
  int16_t defence = 0;
  int16_t intelligence = 0;
  int16_t dexterity = 0;
  int16_t luck = 0;
  std::array<int16_t, 13> technique{};
  friend bool operator==(const enemy_record&, const enemy_record&) = default;
};

inline constexpr int party_size = 4;
inline constexpr int storage_size = 151;
using party_slots = std::array<monster_record, party_size>;
using storage_entries = std::array<monster_record, storage_size>;

}  // namespace core
