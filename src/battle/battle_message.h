// The battle's message window: every part of the battle prints its lines the same way.
#pragma once

#include <string>

#include "core/game.h"

namespace battle {

// Clearing puts the next line at the top; lines then follow 19 pixels apart.
void clear_message(core::game& g);
void print_message(core::game& g, const std::string& line);

}  // namespace battle
