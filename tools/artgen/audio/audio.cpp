#include "audio/audio.h"

namespace artgen {

void write_audio(const std::string&) {}

}  // namespace artgen
