// The default sound effects: the menu and event sounds and one sound per technique.
#include "audio/effects.h"

#include <algorithm>
#include <cmath>

#include "core/technique_table.h"

namespace artgen::audio {

namespace {

// Builds each sound effect by placing short synthesized voices at chosen seconds in a mono buffer,
// then levelling and trimming it. tone and hiss each fill in one voice, pitched or noise, and
// bell, impact, slash and sparkle place small groups of them. The menu and event sounds are fixed
// recipes, while technique_sound picks its layers by a technique's attribute and effect and varies
// them by id, power, name and last frame. Random choices start from fixed seeds or seeds made from
// the id, so a technique keeps its sound.
voice tone(wave shape, double freq, double volume, envelope env, double freq_end = 0, double duty = 0.5) {
  voice v;
  v.shape = shape;
  v.freq = freq;
  v.freq_end = freq_end;
  v.volume = volume;
  v.env = env;
  v.duty = duty;
  return v;
}

voice hiss(double volume, envelope env, double lowpass, double highpass, uint32_t seed, double rate = 0,
           double rate_end = 0) {
  voice v;
  v.shape = wave::noise;
  v.volume = volume;
  v.env = env;
  v.lowpass = lowpass;
  v.highpass = highpass;
  v.seed = seed;
  v.noise_rate = rate;
  v.freq = 1000;
  // The sweep is carried by the ratio of the two frequencies, with 1000 as a mere reference: rates
  // 3000 to 9000 give freq_end 3000, three times the start. If either rate is 0, freq_end is 0,
  // the same value tone uses when no glide is asked for.
  v.freq_end = rate > 0 && rate_end > 0 ? 1000 * rate_end / rate : 0;
  return v;
}

// A bell: a sine with a quiet octave-and-a-fifth partial, struck and left to ring.
void bell(buffer& b, double at, double freq, double volume, double ring) {
  // The upper partial has a quarter of the volume and 0.4 of the length, so the strike is bright
  // and the tail is nearly a pure sine. A ring of 0.5 s keeps the partial for 0.2 s.
  b.add(tone(wave::sine, freq, volume, {0.002, ring, 0.0, 0.05}), at, ring);
  b.add(tone(wave::sine, freq * 3.0, volume * 0.25, {0.002, ring * 0.4, 0.0, 0.05}), at, ring * 0.4);
}

// Levels the sound and cuts the silence after it.
buffer finished(buffer b, double peak) {
  // Levelling comes first, so that the silence threshold below is measured at the final loudness.
  b.normalise(peak);
  size_t end = b.samples.size();
  while (end > 0 && std::fabs(b.samples[end - 1]) < 1e-4f) --end;
  // One sample is kept even if all of them fall under the threshold, so the result is not empty.
  b.samples.resize(std::max<size_t>(end, 1));
  return b;
}

// Menu sounds sit below the techniques' level: they are heard constantly.
constexpr double menu_level = 0.5;

}  // namespace

buffer confirm_sound() {
  buffer b(effect_rate, 1, 0.16);
  // The second note is seven semitones higher and starts at 0.05 s, just after the 0.04 s of the
  // first.
  b.add(tone(wave::square, midi_to_hz(88), 0.5, {0.002, 0.03, 0.6, 0.02}, 0, 0.25), 0.0, 0.04);
  b.add(tone(wave::square, midi_to_hz(95), 0.5, {0.002, 0.05, 0.5, 0.04}, 0, 0.25), 0.05, 0.06);
  return finished(std::move(b), menu_level);
}

buffer cursor_sound() {
  buffer b(effect_rate, 1, 0.05);
  b.add(tone(wave::triangle, midi_to_hz(86), 0.6, {0.001, 0.03, 0.0, 0.01}), 0.0, 0.03);
  // A quiet square an octave above, 0.01 s long, gives the blip a sharp start.
  b.add(tone(wave::square, midi_to_hz(98), 0.15, {0.001, 0.01, 0.0, 0.005}, 0, 0.125), 0.0, 0.01);
  // The peak is 0.5 * 0.8 = 0.4, under the level of the confirm, cancel and refused sounds.
  return finished(std::move(b), menu_level * 0.8);
}

buffer cancel_sound() {
  buffer b(effect_rate, 1, 0.18);
  // The pitch drops from 83 to 76 and then slides on to 74, the reverse of the rise in
  // confirm_sound.
  b.add(tone(wave::triangle, midi_to_hz(83), 0.6, {0.002, 0.04, 0.6, 0.02}), 0.0, 0.05);
  b.add(tone(wave::triangle, midi_to_hz(76), 0.6, {0.002, 0.06, 0.5, 0.04}, midi_to_hz(74)), 0.06, 0.08);
  return finished(std::move(b), menu_level);
}

buffer refused_sound() {
  // Two low, slightly beating buzzes: clearly a "no".
  buffer b(effect_rate, 1, 0.3);
  // The squares at 140 and 148 Hz beat 8 times a second. Each buzz lasts 0.1 s, which leaves a gap
  // of 0.04 s before the second.
  for (double at : {0.0, 0.14}) {
    b.add(tone(wave::square, 140, 0.4, {0.002, 0.03, 0.8, 0.02}, 0, 0.5), at, 0.1);
    b.add(tone(wave::square, 148, 0.3, {0.002, 0.03, 0.8, 0.02}, 0, 0.3), at, 0.1);
  }
  return finished(std::move(b), menu_level);
}

buffer saved_sound() {
  buffer b(effect_rate, 1, 0.9);
  const int notes[] = {72, 76, 79, 84};
  // The 12 raises the listed chord by an octave. The bells start 0.07 s apart and overlap, and the
  // last, from 0.21 s, rings longest.
  for (int i = 0; i < 4; ++i) bell(b, 0.07 * i, midi_to_hz(notes[i] + 12), 0.5, i == 3 ? 0.7 : 0.3);
  return finished(std::move(b), 0.6);
}

buffer level_up_sound() {
  buffer b(effect_rate, 1, 1.1);
  const int run[] = {67, 71, 74, 79, 83, 86};
  // The three sections follow without overlap: the run's last note ends at 0.275 + 0.05 = 0.325 s,
  // the trill runs from 0.34 to 0.535 s and the chord enters at 0.55 s. A change to one spacing
  // means moving the later starts.
  for (int i = 0; i < 6; ++i)
    b.add(tone(wave::square, midi_to_hz(run[i]), 0.4, {0.003, 0.05, 0.6, 0.03}, 0, 0.25), 0.055 * i, 0.05);
  // A trill on the top note and a held final chord.
  for (int i = 0; i < 4; ++i)
    b.add(tone(wave::square, midi_to_hz(i % 2 ? 88 : 86), 0.3, {0.002, 0.03, 0.7, 0.02}, 0, 0.25),
          0.34 + 0.05 * i, 0.045);
  for (int n : {79, 83, 86, 91})
    b.add(tone(wave::square, midi_to_hz(n), 0.22, {0.005, 0.2, 0.5, 0.3}, 0, 0.5), 0.55, 0.25);
  return finished(std::move(b), 0.8);
}

buffer warp_sound() {
  // A warbling rise, as if lifted away.
  buffer b(effect_rate, 1, 0.9);
  // The square rises three octaves, 220 to 1760 Hz. The triangle below makes the same climb an
  // octave higher, starts 0.05 s later and is shorter by as much, so both end at 0.7 s.
  voice v = tone(wave::square, 220, 0.4, {0.02, 0.1, 0.8, 0.15}, 1760, 0.5);
  v.vibrato_depth = 1.5;
  v.vibrato_rate = 14;
  v.vibrato_delay = 0;
  v.lowpass = 5000;
  b.add(v, 0.0, 0.7);
  b.add(tone(wave::triangle, 440, 0.3, {0.02, 0.1, 0.8, 0.15}, 3520), 0.05, 0.65);
  return finished(std::move(b), 0.75);
}

buffer tournament_warp_sound() {
  // The rise, then a short call of brass: an arena awaits.
  buffer b(effect_rate, 1, 1.2);
  // The two-octave rise ends at 0.45 s, a short breath before the first brass note at 0.5 s.
  voice v = tone(wave::square, 262, 0.35, {0.02, 0.1, 0.8, 0.1}, 1046, 0.5);
  v.vibrato_depth = 1.0;
  v.vibrato_rate = 12;
  v.vibrato_delay = 0;
  b.add(v, 0.0, 0.45);
  const int call[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) {
    // Only the last of the three notes is held, for 0.3 s with a long release; the others stop
    // after 0.09 s, before the next start 0.12 s on.
    voice brass = tone(wave::saw, midi_to_hz(call[i]), 0.35, {0.01, 0.1, 0.7, i == 2 ? 0.3 : 0.03});
    brass.lowpass = 3000;
    b.add(brass, 0.5 + 0.12 * i, i == 2 ? 0.3 : 0.09);
  }
  return finished(std::move(b), 0.75);
}

buffer arena_warp_sound() {
  // Deeper and darker: a dive, a low swell and a rumble.
  buffer b(effect_rate, 1, 1.5);
  voice v = tone(wave::saw, 880, 0.35, {0.01, 0.2, 0.8, 0.2}, 110);
  v.lowpass = 2500;
  v.vibrato_depth = 0.8;
  v.vibrato_rate = 9;
  v.vibrato_delay = 0;
  // The dive lasts until 0.6 s, while the rumble enters at 0.4 s and the swell at 0.45 s, so the
  // sound has no hole between them.
  b.add(v, 0.0, 0.6);
  b.add(tone(wave::square, 55, 0.35, {0.3, 0.3, 0.7, 0.3}, 110, 0.5), 0.45, 0.7);
  b.add(hiss(0.3, {0.2, 0.5, 0.5, 0.3}, 600, 0, 7), 0.4, 0.8);
  return finished(std::move(b), 0.8);
}

buffer game_over_sound() {
  // A slow minor descent that settles on a low, dark chord.
  buffer b(effect_rate, 1, 3.2);
  const int line[] = {76, 74, 72, 71, 69};
  // Each note sounds for 0.28 s of its 0.32 s step. The fifth ends at 1.28 + 0.28 = 1.56 s, just
  // before the chord at 1.6 s.
  for (int i = 0; i < 5; ++i) {
    voice v = tone(wave::square, midi_to_hz(line[i]), 0.3, {0.01, 0.1, 0.7, 0.12}, 0, 0.4);
    v.vibrato_depth = 0.2;
    v.lowpass = 3500;
    b.add(v, 0.32 * i, 0.28);
  }
  for (int n : {45, 52, 57, 60}) {
    voice v = tone(wave::saw, midi_to_hz(n), 0.2, {0.05, 0.5, 0.6, 0.6});
    v.lowpass = 1500;
    b.add(v, 1.6, 0.9);
  }
  return finished(std::move(b), 0.8);
}

buffer sleep_sound() {
  // A drowsy falling lullaby.
  buffer b(effect_rate, 1, 0.8);
  const int line[] = {84, 79, 76, 72};
  for (int i = 0; i < 4; ++i) {
    // Each note sinks a semitone while it sounds, on top of the falling line.
    voice v = tone(wave::sine, midi_to_hz(line[i]), 0.4, {0.02, 0.15, 0.4, 0.1}, midi_to_hz(line[i] - 1));
    v.vibrato_depth = 0.4;
    v.vibrato_rate = 6;
    v.vibrato_delay = 0;
    b.add(v, 0.16 * i, 0.13);
  }
  return finished(std::move(b), 0.75);
}

buffer poison_sound() {
  // Bubbles rising in a sickly brew.
  buffer b(effect_rate, 1, 0.5);
  // The fixed seed gives the same bubbles on each run. Every bubble takes two draws, pitch and
  // then delay, so an extra draw would change all the bubbles after it.
  noise_source pick(201);
  for (int i = 0; i < 7; ++i) {
    const double f = 200 + 300 * pick.unit();
    b.add(tone(wave::sine, f, 0.45, {0.003, 0.05, 0.0, 0.01}, f * 2.5), 0.06 * i + 0.01 * pick.unit(), 0.05);
  }
  b.add(hiss(0.12, {0.02, 0.4, 0.0, 0.05}, 1500, 200, 9), 0.0, 0.4);
  return finished(std::move(b), 0.75);
}

buffer burn_sound() {
  // A flare and the crackle of flames.
  buffer b(effect_rate, 1, 0.45);
  // The noise rate triples from 3000 to 9000, which makes the flare rise.
  b.add(hiss(0.4, {0.01, 0.35, 0.0, 0.05}, 2500, 300, 31, 3000, 9000), 0.0, 0.35);
  noise_source pick(47);
  // Each pop has its own seed, 100 to 109, so the crackle is not one burst repeated.
  for (int i = 0; i < 10; ++i)
    b.add(hiss(0.5, {0.0005, 0.01, 0.0, 0.005}, 8000, 1500, 100 + i), 0.035 * i + 0.02 * pick.unit(), 0.01);
  return finished(std::move(b), 0.75);
}

namespace {

// A different pitch for each technique within a kind: a small step on a fixed scramble of the id.
double pitch_factor(int id) {
  // The remainder lies in 0 to 28, so the exponent runs from -14/40 to 14/40 of an octave, a
  // factor of about 0.78 to 1.27. Id 1 gives 37 % 29 = 8, then -6/40, about 0.90. As 37 and 29
  // share no factor, 29 ids in a row all differ, and id 30 repeats id 1.
  return std::exp2(static_cast<double>((id * 37) % 29 - 14) / 40.0);
}

// Layers a falling sine thump, a noise thud and a very short knock. A greater depth makes the blow
// longer and lower: at depth 0 the thump lasts 0.14 s and falls to 55 Hz, at 1.5 it lasts 0.23 s
// and falls to 40 Hz, both before the pitch factor.
void impact(buffer& b, double at, double depth, double pitch, uint32_t seed) {
  b.add(
      tone(wave::sine, 160 * pitch, 0.8, {0.001, 0.14 + 0.06 * depth, 0.0, 0.02}, (55 - 10 * depth) * pitch),
      at, 0.14 + 0.06 * depth);
  b.add(hiss(0.6, {0.001, 0.05 + 0.05 * depth, 0.0, 0.02}, 3500 * pitch, 100, seed), at, 0.05 + 0.05 * depth);
  b.add(tone(wave::square, 900 * pitch, 0.15, {0.0005, 0.015, 0.0, 0.005}, 300 * pitch, 0.5), at, 0.015);
}

void slash(buffer& b, double at, double pitch, uint32_t seed) {
  // The swish of the blade, then the ring of the cut.
  b.add(hiss(0.45, {0.01, 0.09, 0.0, 0.02}, 9000, 1200, seed, 4000 * pitch, 16000 * pitch), at, 0.09);
  // The ring starts at 0.08 s, just before the 0.09 s swish is over, so the two join. It takes the
  // next seed to get different noise.
  b.add(hiss(0.35, {0.0005, 0.12, 0.0, 0.03}, 11000, 4500, seed + 1), at + 0.08, 0.12);
  b.add(tone(wave::triangle, 2600 * pitch, 0.15, {0.001, 0.15, 0.0, 0.03}, 2400 * pitch), at + 0.08, 0.15);
}

void sparkle(buffer& b, double from, double to, double base, int count, uint32_t seed) {
  noise_source pick(seed);
  for (int i = 0; i < count; ++i) {
    const double at = from + (to - from) * pick.unit();
    // The floor puts each bell on a whole-tone step above the base: a draw of 0.5 gives 6 / 6,
    // exactly one octave up. Bells therefore stay in tune with each other wherever they fall in
    // time.
    bell(b, at, base * std::exp2(std::floor(pick.unit() * 12.0) / 6.0), 0.2, 0.12);
  }
}

// Whether a physical technique cuts rather than strikes; the table has no column for it, so it is
// read from what the technique is called.
bool is_blade(std::string_view name) {
  // One entry found anywhere in the name is enough, so the order of the list does not matter, but
  // a short entry also matches inside a longer word.
  for (std::string_view cut :
       {"ソード", "カッター", "ブレイド", "ブレード", "かまいたち", "ざんげき", "ぎり", "じゅうじ",
        "ひっかき", "ひっかく", "けん", "クロー", "アックス", "ギロチン", "シザー", "ウィップ", "斬", "刀"})
    if (name.find(cut) != std::string_view::npos) return true;
  return false;
}

}  // namespace

buffer technique_sound(const technique_traits& t) {
  // The sound follows the animation at 0.065 s a frame, and the last frame counts from 0, hence
  // the + 1. A last frame of 9 gives 0.65 s, 3 gives 0.26 and is raised to 0.3, and 16 gives 1.105
  // and is cut to 1.1.
  const double length = std::clamp((t.last_frame + 1) * 0.065, 0.3, 1.1);
  const double pitch = pitch_factor(t.id);
  // Power 100 gives a depth of 1, and from 150 on it stays at 1.5. Only impact uses it.
  const double depth = std::clamp(t.power / 100.0, 0.0, 1.5);
  // Neighbouring ids get seeds 7919 apart, far more than the small offsets added to them below, so
  // two techniques next to each other share no noise. Id 1 gives 7932.
  const uint32_t seed = static_cast<uint32_t>(t.id) * 7919u + 13u;
  // The extra 0.3 s leaves room for releases and ringing bells; finished cuts off what stays
  // silent.
  buffer b(effect_rate, 1, length + 0.3);

  switch (t.attribute) {
    case core::healing: {  // a climbing chime
      const int steps[] = {0, 4, 7, 12, 16, 19};
      // The count is 4 to 6 and must not pass the six entries of steps.
      const int count = 4 + t.id % 3;
      const double base = midi_to_hz(76) * pitch;
      for (int i = 0; i < count; ++i)
        bell(b, length * 0.6 * i / count, base * std::exp2(steps[i] / 12.0), 0.45, 0.4);
      sparkle(b, 0.1, length, base * 2, 6, seed);
      break;
    }
    case core::raise: {  // a stepped sweep upward
      const int count = 6 + t.id % 4;
      const double duty = 0.125 * (1 + t.effect % 4);  // attack, defence, accuracy and evasion differ
      for (int i = 0; i < count; ++i) {
        // The notes climb towards two octaves without reaching them: with 6 notes the last is
        // 2^(10/6), about 3.2 times the first. Each also glides up by 6 percent, about a semitone.
        const double f = 330 * pitch * std::exp2(2.0 * i / count);
        b.add(tone(wave::square, f, 0.35, {0.002, 0.03, 0.6, 0.02}, f * 1.06, duty), length * 0.8 * i / count,
              length * 0.8 / count);
      }
      b.add(tone(wave::triangle, 220 * pitch, 0.25, {0.05, 0.2, 0.8, 0.1}, 880 * pitch), 0.0, length * 0.8);
      break;
    }
    case core::lower: {  // a wobbling fall
      // Falls three octaves, 1200 to 150 Hz before the pitch factor, with the wobble rate of 8 to
      // 12 taken from the id.
      voice v = tone(wave::square, 1200 * pitch, 0.4, {0.01, 0.1, 0.8, 0.1}, 150 * pitch, 0.5);
      v.vibrato_depth = 1.2;
      v.vibrato_rate = 8 + t.id % 5;
      v.vibrato_delay = 0;
      v.lowpass = 4000;
      b.add(v, 0.0, length * 0.85);
      b.add(tone(wave::saw, 600 * pitch, 0.2, {0.01, 0.1, 0.8, 0.1}, 80 * pitch), 0.05, length * 0.8);
      break;
    }
    case core::magic: {  // a charge that bursts into light
      // The charge fills the first 40 percent. The noise, the bells and the sparkle all start from
      // its end, so this one value moves the whole burst.
      const double charge = length * 0.4;
      // The second saw is 0.6 percent sharp and beats slowly against the first; the third adds a
      // fifth.
      for (double detune : {1.0, 1.006, 1.5})
        b.add(tone(wave::saw, 300 * pitch * detune, 0.18, {charge, 0.01, 1.0, 0.03}, 1200 * pitch * detune),
              0.0, charge);
      b.add(hiss(0.6, {0.002, length * 0.5, 0.0, 0.05}, 6000, 300, seed), charge, length * 0.5);
      bell(b, charge, 880 * pitch, 0.4, length * 0.6);
      bell(b, charge, 1320 * pitch, 0.3, length * 0.5);
      sparkle(b, charge, length, 1760 * pitch, 8, seed);
      if (t.effect == core::effect_darkness_chance)
        b.add(tone(wave::saw, 90 * pitch, 0.3, {0.05, 0.3, 0.6, 0.2}, 60), charge, length * 0.5);
      break;
    }
    case core::semi_magic: {  // a rushing element that strikes
      // The rush takes the first half, and the blow's noise and low square land exactly at its
      // end.
      const double rush = length * 0.5;
      b.add(hiss(0.45, {rush * 0.7, 0.05, 0.9, 0.05}, 7000, 150, seed, 1500 * pitch, 9000 * pitch), 0.0,
            rush);
      b.add(tone(wave::triangle, 700 * pitch, 0.3, {0.02, 0.1, 0.7, 0.05}, 180 * pitch), 0.0, rush);
      b.add(hiss(0.55, {0.002, length * 0.5, 0.0, 0.05}, 4000 * pitch, 200, seed + 3), rush, length * 0.5);
      b.add(tone(wave::square, 120 * pitch, 0.3, {0.002, 0.2, 0.0, 0.05}, 60 * pitch, 0.5), rush, 0.2);
      break;
    }
    default: {  // physical
      // Attributes without a case above are told apart by their effect. The effects listed here
      // replace the sound of a blow, while the chance effects further down only add to it.
      switch (t.effect) {
        case core::effect_poison: {  // gas
          b.add(hiss(0.3, {0.05, length, 0.4, 0.1}, 3000, 400, seed), 0.0, length * 0.8);
          noise_source pick(seed);
          for (int i = 0; i < 6; ++i) {
            const double f = 250 * pitch + 250 * pick.unit();
            b.add(tone(wave::sine, f, 0.4, {0.003, 0.05, 0.0, 0.01}, f * 2.2), length * 0.8 * i / 6, 0.05);
          }
          break;
        }
        case core::effect_darkness: {
          voice v = tone(wave::saw, 200 * pitch, 0.35, {0.1, 0.2, 0.8, 0.2}, 70 * pitch);
          v.lowpass = 900;
          v.vibrato_depth = 0.6;
          v.vibrato_rate = 3;
          v.vibrato_delay = 0;
          b.add(v, 0.0, length * 0.8);
          b.add(hiss(0.2, {0.1, 0.2, 0.6, 0.2}, 800, 0, seed), 0.0, length * 0.8);
          break;
        }
        case core::effect_burn: {  // heat
          b.add(hiss(0.45, {0.05, length, 0.5, 0.1}, 4000, 300, seed, 2000 * pitch, 7000 * pitch), 0.0,
                length * 0.8);
          // The crackles use seeds from seed + 1 on, leaving the plain seed to the heat noise
          // under them.
          for (int i = 0; i < 12; ++i)
            b.add(hiss(0.5, {0.0005, 0.01, 0.0, 0.005}, 9000, 2000, seed + 1 + i), length * 0.8 * i / 12,
                  0.01);
          break;
        }
        case core::effect_sleep: {
          const int line[] = {84, 81, 77, 74, 72};
          // The five notes lie end to end over the first 80 percent of the length.
          for (int i = 0; i < 5; ++i) {
            voice v = tone(wave::sine, midi_to_hz(line[i]) * pitch, 0.4, {0.02, 0.1, 0.5, 0.08});
            v.vibrato_depth = 0.5;
            v.vibrato_rate = 5;
            v.vibrato_delay = 0;
            b.add(v, length * 0.8 * i / 5, length * 0.8 / 5);
          }
          break;
        }
        case core::effect_paralysis: {  // an electric crackle
          voice v = tone(wave::square, 70 * pitch, 0.35, {0.005, 0.1, 0.8, 0.05}, 0, 0.1);
          v.vibrato_depth = 3;
          v.vibrato_rate = 30;
          v.vibrato_delay = 0;
          b.add(v, 0.0, length * 0.8);
          for (int i = 0; i < 8; ++i)
            b.add(hiss(0.5, {0.0005, 0.02, 0.0, 0.01}, 10000, 3000, seed + i), length * 0.8 * i / 8, 0.02);
          break;
        }
        case core::effect_confusion: {  // a seasick warble
          voice v = tone(wave::triangle, 600 * pitch, 0.45, {0.02, 0.1, 0.8, 0.1});
          v.vibrato_depth = 5;
          v.vibrato_rate = 5;
          v.vibrato_delay = 0;
          b.add(v, 0.0, length * 0.8);
          // The same voice is changed and added again, a fifth higher and quieter. Wobbling at 7
          // against 5, the two layers keep drifting apart.
          v.freq *= 1.5;
          v.vibrato_rate = 7;
          v.volume = 0.25;
          b.add(v, 0.05, length * 0.75);
          break;
        }
        case core::effect_instant_kill: {  // a low, dissonant toll
          // 55 and 58.3 Hz are a semitone apart and grind against each other, as do the octave of
          // 55 and 116.5 Hz. All four sink to 0.7 of their pitch.
          for (double f : {55.0, 58.3, 82.4, 116.5}) {
            voice v = tone(wave::saw, f * pitch, 0.25, {0.05, 0.4, 0.6, 0.3}, f * pitch * 0.7);
            v.lowpass = 1500;
            b.add(v, 0.0, length * 0.7);
          }
          bell(b, 0.0, 220 * pitch, 0.4, length);
          break;
        }
        default: {
          const bool blade = is_blade(t.name);
          const bool flurry = t.name.find("れんぞく") != std::string_view::npos ||
                              t.name.find("みだれ") != std::string_view::npos ||
                              t.name.find("らんまい") != std::string_view::npos;
          // The comparison adds 1 when it holds, so a plain blow lands twice from a last frame of
          // 9 (0.65 s) and once at 8 (0.585 s).
          const int hits = flurry ? 3 : 1 + (length > 0.6);
          for (int i = 0; i < hits; ++i) {
            // Three hits in a length of 0.9 s start at 0, 0.21 and 0.42 s.
            const double at = length * 0.7 * i / hits;
            if (blade)
              slash(b, at, pitch * (1.0 + 0.06 * i), seed + 17u * static_cast<uint32_t>(i));
            else
              impact(b, at, depth, pitch, seed + 17u * static_cast<uint32_t>(i));
          }
          // This is 0.1 s after the start of the last hit, so that fire, jolt and drain follow the
          // final blow: 0.52 s for three hits in 0.9 s, and 0.1 s for a single hit.
          const double end = length * 0.7 * (hits - 1) / hits + 0.1;
          if (t.effect == core::effect_burn_chance)  // the blow catches fire
            b.add(hiss(0.35, {0.01, 0.3, 0.0, 0.05}, 4000, 300, seed + 5, 2000, 6000), end, 0.3);
          if (t.effect == core::effect_paralysis_chance) {  // a jolt
            voice v = tone(wave::square, 90, 0.25, {0.005, 0.1, 0.8, 0.05}, 0, 0.1);
            v.vibrato_depth = 3;
            v.vibrato_rate = 30;
            v.vibrato_delay = 0;
            b.add(v, end, 0.25);
          }
          if (t.effect == core::effect_drain)  // drawing the life out
            b.add(tone(wave::sine, 300 * pitch, 0.35, {0.02, 0.1, 0.8, 0.1}, 1200 * pitch), end, 0.3);
          // Unlike the other additions, the roar starts at 0 and lies under the hits.
          if (t.effect == core::effect_lower_attack_chance) {  // a roar
            voice v = tone(wave::saw, 110 * pitch, 0.4, {0.03, 0.2, 0.8, 0.15}, 80 * pitch);
            v.vibrato_depth = 1.5;
            v.vibrato_rate = 11;
            v.vibrato_delay = 0;
            v.lowpass = 1800;
            b.add(v, 0.0, length * 0.7);
          }
          break;
        }
      }
      break;
    }
  }
  return finished(std::move(b), 0.85);
}

}  // namespace artgen::audio
