// Holding back what libraries write to the standard error while a call runs, so the game can say
// its own line first: SDL's audio drivers print their failures before the game learns of them.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Runs `call` with the standard error (the descriptor, so C and C++ writers alike) going into a
// temporary file, and returns what was written there. The standard error is restored before it
// returns or an exception leaves it. Where no temporary file can be made, `call` runs uncaptured.
std::string capture_stderr(const std::function<void()>& call);

}  // namespace platform
