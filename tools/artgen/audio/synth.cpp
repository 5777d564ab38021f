// The additive synthesiser's oscillators, envelopes, noise and filters.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen::audio {

namespace {

// Mixes notes into float buffers and turns the result into 16-bit samples. For each sample
// buffer::add runs an oscillator, the low-pass, the high-pass and the envelope, then adds the
// value to what the buffer already holds, so notes may overlap. normalise rescales only what has
// been added so far and belongs after the last note; to_pcm16 clips what still exceeds full scale.
constexpr double two_pi = 2.0 * std::numbers::pi;

// Smooths the jump of a square or saw wave to keep its aliasing down.
double poly_blep(double t, double dt) {
  // t is the phase and dt its step, so only the samples next to the jump change: at phase 0 the
  // result is -1, which takes a square's +1 to 0, the middle of the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Share of the gap to the input closed per sample: 1000 Hz at rate 22050 gives about 0.25.
double one_pole_coefficient(double cutoff, int rate) {
  return 1.0 - std::exp(-two_pi * cutoff / rate);
}

}  // namespace

float noise_source::next() {
  // A state of 0 would stay 0 for good, which is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

double envelope::level(double t, double held) const {
  auto before_release = [&](double at) {
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1.0 - (1.0 - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < held) return before_release(t);
  if (release <= 0.0) return 0.0;
  // The release falls from the level reached at held, so a note let go halfway up its attack
  // starts from 0.5 instead of jumping to sustain.
  double from = before_release(held);
  double r = (t - held) / release;
  return r >= 1.0 ? 0.0 : from * (1.0 - r) * (1.0 - r);
}

buffer::buffer(int rate_, int channels_, double seconds, bool loop_)
    : rate(rate_), channels(channels_), loop(loop_) {
  samples.assign(static_cast<size_t>(std::llround(seconds * rate)) * static_cast<size_t>(channels), 0.0f);
}

void buffer::add(const voice& v, double start, double held) {
  const size_t total = frames();
  if (total == 0) return;
  const int64_t first = std::llround(start * rate);
  const int64_t count = std::llround((held + v.env.release) * rate);
  // An exponent per second: 440 to 880 Hz over 0.5 s gives 1.386, so 622 Hz at 0.25 s.
  const double glide = (v.freq_end > 0.0 && held > 0.0) ? std::log(v.freq_end / v.freq) / held : 0.0;
  const double lp = v.lowpass > 0.0 ? one_pole_coefficient(v.lowpass, rate) : 1.0;
  const double hp = v.highpass > 0.0 ? one_pole_coefficient(v.highpass, rate) : 0.0;
  // Equal-power pan: the centre gives both sides a gain of 1, hard left 1.414 and 0.
  const double angle = (std::clamp(v.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const double gain_l = channels == 2 ? std::cos(angle) * std::numbers::sqrt2 : 1.0;
  const double gain_r = channels == 2 ? std::sin(angle) * std::numbers::sqrt2 : 1.0;
  noise_source noise(v.seed);
  double phase = 0.0, held_noise = noise.next(), noise_phase = 0.0;
  double low = 0.0, low_for_high = 0.0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double f = v.freq * std::exp(glide * std::min(t, held));
    if (v.vibrato_depth > 0.0 && t > v.vibrato_delay) {
      double ramp = std::min(1.0, (t - v.vibrato_delay) / 0.2);
      f *= std::exp2(v.vibrato_depth * ramp * std::sin(two_pi * v.vibrato_rate * (t - v.vibrato_delay)) /
                     12.0);
    }
    // The cap at half a cycle lets one subtraction below bring the phase back under 1.
    const double dt = std::min(f / rate, 0.5);
    double s = 0.0;
    switch (v.shape) {
      case wave::sine:
        s = std::sin(two_pi * phase);
        break;
      case wave::square: {
        s = phase < v.duty ? 1.0 : -1.0;
        s += poly_blep(phase, dt);
        double shifted = phase - v.duty;
        if (shifted < 0.0) shifted += 1.0;
        s -= poly_blep(shifted, dt);
        s -= 2.0 * v.duty - 1.0;  // keep the pulse centred
        break;
      }
      case wave::triangle:
        s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case wave::saw:
        s = 2.0 * phase - 1.0 - poly_blep(phase, dt);
        break;
      case wave::noise:
        if (v.noise_rate <= 0.0) {
          s = noise.next();
        } else {
          noise_phase += v.noise_rate * (f / v.freq) / rate;  // the glide sweeps the noise too
          if (noise_phase >= 1.0) {
            noise_phase -= std::floor(noise_phase);
            held_noise = noise.next();
          }
          s = held_noise;
        }
        break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    low += lp * (s - low);
    s = low;
    if (hp > 0.0) {
      low_for_high += hp * (s - low_for_high);
      s -= low_for_high;
    }
    const double level = v.env.level(t, held);
    // The first sample of an attack is also 0, hence the test for the end of the hold.
    if (level <= 0.0 && t >= held) break;
    s *= level * v.volume;
    int64_t at = first + i;
    if (loop) {
      at %= static_cast<int64_t>(total);
    } else if (at < 0 || at >= static_cast<int64_t>(total)) {
      // Skips rather than stops: a note that starts before 0 still has later samples inside the
      // buffer.
      continue;
    }
    float* out = &samples[static_cast<size_t>(at) * static_cast<size_t>(channels)];
    if (channels == 2) {
      out[0] += static_cast<float>(s * gain_l);
      out[1] += static_cast<float>(s * gain_r);
    } else {
      out[0] += static_cast<float>(s);
    }
  }
}

double buffer::peak() const {
  double p = 0.0;
  for (float s : samples) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

void buffer::normalise(double target) {
  const double p = peak();
  if (p <= 0.0) return;
  const float k = static_cast<float>(target / p);
  for (float& s : samples) s *= k;
}

std::vector<int16_t> to_pcm16(const buffer& b) {
  std::vector<int16_t> out(b.samples.size());
  // Halves round away from zero: 0.5 gives 16384, and 1.2 is clamped to 32767.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(b.samples[i] * 32767.0), -32767L, 32767L));
  return out;
}

double midi_to_hz(double note) {
  return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace artgen::audio
