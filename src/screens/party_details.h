// The details of one party monster, opened from the party screen.
#pragma once

#include <cstdint>

#include "core/game.h"

namespace screens {

// Shows the monster of an occupied party slot until X, or until Z on the last row moves it to
// the front; either way the party screen is entered afresh when this returns.
void show_party_details(core::game& g, uint8_t slot);

}  // namespace screens
