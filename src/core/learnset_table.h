// Which techniques each species learns and at which level, indexed by species id.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/species_table.h"

namespace core {

struct learnset_pair {
  int16_t learn_level = 0;
  int16_t technique_id = 0;  // 0 ends the list
};

// The longest list has 12 pairs; the zero pair after it ends it.
inline constexpr int learnset_row_pairs = 13;
// Cells 0..100 of a row: pair k in cells 2k (level) and 2k + 1 (technique).
inline constexpr int learnset_columns = 101;
using learnset_row = std::array<learnset_pair, learnset_row_pairs>;

extern const std::array<learnset_row, species_table_rows> learnset_table;

// The pairs of a species in order, up to the first with technique 0; empty for ids without a list.
std::span<const learnset_pair> learnset_of(int species);
// One cell of a species' row by column; cells never written, and ids or columns out of range, read 0.
int16_t learnset_cell(int species, int column);

}  // namespace core
