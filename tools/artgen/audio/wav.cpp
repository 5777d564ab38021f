// Writing 16-bit PCM WAV files.
#include "audio/wav.h"

#include <fstream>
#include <stdexcept>

namespace artgen::audio {

namespace {

// Builds a 16-bit PCM WAV file in memory and writes bytes to disk. put16 and put32 emit the low
// byte first, the order RIFF asks for whatever the host's own; wav_bytes lays down the header
// fields in their fixed order, then the samples as given, which for stereo must already be
// interleaved.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
void tag(std::vector<uint8_t>& out, const char* four) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(four[i]));
}

}  // namespace

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate, int channels) {
  const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_size);
  tag(out, "RIFF");
  // Leaves out the 8 bytes of the tag and this field: 44 - 8 = 36.
  put32(out, 36 + data_size);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint32_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  // Bytes per second: 22050 Hz stereo gives 88200.
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint32_t>(channels * 2));
  put16(out, 16);
  tag(out, "data");
  put32(out, data_size);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen::audio
