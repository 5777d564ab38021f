// Monster records built from the species table.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"

namespace core {

// A monster of the species at level 1: its species' base values, its first threshold and no
// experience. The technique slots are left empty; a starter gets its first technique and an
// evolved monster keeps its own.
monster_record level_one_record(int species);

// A record with every field given in the record's own order; technique slots past the list stay
// empty, and a list longer than the record's five slots is cut at five.
monster_record make_record(int64_t species, int64_t level, int64_t max_hp, int64_t attack, int64_t defence,
                           int64_t intelligence, int64_t dexterity, int64_t luck,
                           const std::vector<int64_t>& techniques, int64_t exp_threshold, int64_t exp = 0);

}  // namespace core
