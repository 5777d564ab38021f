// Where the map's cursor goes from a place on an arrow key. The colosseum (12) and the final battle
// (13) join the island's grid only once the breeder has reached them.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace screens {

// The place the arrow leads to from `place` (0..13); the same place when the arrow moves nothing.
uint8_t map_move(uint8_t place, platform::key arrow, uint8_t breeder_level);

}  // namespace screens
