// The battle's message window: every part of the battle prints its lines the same way.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"

namespace battle {

// Clearing puts the next line at the top; lines then follow 19 pixels apart.
void clear_message(core::game& g);
void print_message(core::game& g, const std::string& line);

// The window shows only what was last put on screen, so a pause puts up what has been drawn
// first: the lines it waits on are read during it.
void show_and_wait(core::game& g, int32_t ms);

}  // namespace battle
