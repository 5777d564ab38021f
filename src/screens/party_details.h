// The details of one party monster, opened from the party screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/records.h"
#include "platform/surface.h"

namespace screens {

// The level and the six abilities, one line each from the panel's print position. The party
// screen and the details label intelligence differently, so each passes its own label.
void print_level_and_abilities(platform::surface& panel, const core::monster_record& m,
                               const std::string& intelligence_label);

// Shows the monster of an occupied party slot until X, or until Z on the last row moves it to
// the front; either way the party screen is entered afresh when this returns.
void show_party_details(core::game& g, uint8_t slot);

}  // namespace screens
