// A minimal RIFF/WAVE writer: 16-bit PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen::audio {

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate, int channels);
// Writes bytes to path; throws std::runtime_error naming the path when it cannot.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen::audio
