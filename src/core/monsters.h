// Monster records built from the species table.
#pragma once

#include "core/records.h"

namespace core {

// A monster of the species at level 1: its species' base values, its first threshold and no
// experience. The technique slots are left empty; a starter gets its first technique and an
// evolved monster keeps its own.
monster_record level_one_record(int species);

}  // namespace core
