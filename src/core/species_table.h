// The constant data of every monster species, indexed by species id: name, level-1 abilities,
// experience values, evolution and sprite size. Ids 0, 62 and 64 hold no species.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

inline constexpr int species_table_rows = 113;

// The species the rules name by id.
inline constexpr int16_t guide_true_form = 104;          // the final battle's opponent, the boss portrait
inline constexpr int16_t jackpot_species = 97;           // worth a fixed experience at any level
inline constexpr int16_t colosseum_last_opponent = 103;  // the colosseum's thirtieth opponent and its reward

struct species_entry {
  std::string_view name;
  int16_t base_max_hp = 0;
  int16_t base_attack = 0;
  int16_t base_defence = 0;
  int16_t base_intelligence = 0;
  int16_t base_dexterity = 0;
  int16_t base_luck = 0;
  int32_t base_exp = 0;         // the first exp_threshold; also what beating one is worth
  int16_t evolution_level = 0;  // 0 = never evolves
  int16_t evolves_into = 0;
  int16_t sprite_width = 0;
  int16_t sprite_height = 0;
  // The growth factor of exp_threshold times 100 (1.58 -> 158), so growth stays exact in decimal.
  int16_t exp_growth_x100 = 0;
};

extern const std::array<species_entry, species_table_rows> species_table;

// The row of a species id; any id outside 1..112 reads as the empty row.
const species_entry& species_of(int id);

}  // namespace core
