// The default sound effects and music.
#pragma once

#include <string>

namespace artgen {

// Writes root/Sound/... and root/Music/... (every sound and music file the game names).
void write_audio(const std::string& root);

}  // namespace artgen
