// A small additive synthesiser: a few oscillator shapes, envelopes, noise and one-pole filters,
// rendered into float buffers. Everything is deterministic: the noise comes from a seeded generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen::audio {

enum class wave : uint8_t { sine, square, triangle, saw, noise };

// xorshift32: the same sequence on every machine.
class noise_source {
 public:
  explicit noise_source(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1).
  float next();
  // Uniform in [0, 1).
  double unit() { return (next() + 1.0f) * 0.5; }

 private:
  uint32_t state_;
};

struct envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;
  // Level at time t (seconds) of a note held for `held` seconds; 0 once the release has run out.
  double level(double t, double held) const;
};

struct voice {
  wave shape = wave::square;
  double duty = 0.5;         // pulse width of the square
  double freq = 440.0;       // Hz at the start
  double freq_end = 0.0;     // Hz at the end of the held time (exponential glide); 0 keeps freq
  double vibrato_depth = 0;  // in semitones
  double vibrato_rate = 5.5;
  double vibrato_delay = 0.15;  // seconds before the vibrato sets in
  double volume = 0.3;
  double pan = 0.0;       // -1 left .. 1 right (stereo buffers only)
  double lowpass = 0.0;   // one-pole cutoff in Hz; 0 = none
  double highpass = 0.0;  // one-pole cutoff in Hz; 0 = none
  double noise_rate = 0;  // sample-and-hold rate of the noise in Hz (follows the glide); 0 = every sample
  uint32_t seed = 1;      // of the noise
  envelope env;
};

// Interleaved float samples; a looping buffer folds whatever sounds past its end back onto its start,
// so a piece rendered into it ends exactly where it begins.
struct buffer {
  int rate = 22050;
  int channels = 1;
  bool loop = false;
  std::vector<float> samples;

  buffer(int rate, int channels, double seconds, bool loop = false);
  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / rate; }
  // Adds one note that starts at `start` and is held for `held` seconds (its release follows).
  void add(const voice& v, double start, double held);
  // Scales so that the loudest sample is `peak` (never louder than that).
  void normalise(double peak);
  double peak() const;
};

// 16-bit samples, rounded and clamped.
std::vector<int16_t> to_pcm16(const buffer& b);

double midi_to_hz(double note);

}  // namespace artgen::audio
