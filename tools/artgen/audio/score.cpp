// Parsing the compact score notation into notes on a beat grid.
#include "audio/score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace artgen::audio {

namespace {

// Beats are running sums of doubles, and a triplet eighth of 1/3 beat has no exact value, so
// comparisons between beats allow this much slack.
constexpr double eps = 1e-6;

// Splits at spaces and newlines only, so a tab would stay inside a token. The returned views point
// into `text`, which must outlive them.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    // Trailing blanks leave nothing to take here. Dropping that empty piece is what lets the
    // parsers read tok[0] without a length check.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

[[noreturn]] void fail(const std::string& what, std::string_view token, std::string_view text) {
  throw std::runtime_error(what + " at \"" + std::string(token) + "\" in \"" +
                           std::string(text.substr(0, 60)) + "\"");
}

// Moves bar_start on to the new bar once the old one proves full. The bar number in the message
// counts from the piece's beat 0, not from this text: at four beats a bar, a bar starting at beat
// 32 is reported as bar 9.
void check_bar(double beat, double& bar_start, int beats_per_bar, std::string_view text) {
  if (std::fabs(beat - bar_start - beats_per_bar) > eps) {
    const std::string bar = std::to_string(static_cast<int>(std::lround(bar_start / beats_per_bar)) + 1);
    fail("bar " + bar + " holds " + std::to_string(beat - bar_start) + " beats", "|", text);
  }
  bar_start = beat;
}

// Rounds down for negative `a` as well, where plain C++ division rounds toward zero: -1 by 7 gives
// -1 and -8 by 7 gives -2. `b` must be positive.
int floor_div(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Places a chord's tones so that its root lies in [low, low + 12).
std::vector<int> voiced(const chord& c, int low) {
  // The added 11 turns rounding down into rounding up, giving the fewest octaves that bring the
  // root to `low` or above. Root 60 with low 41 gives -8, so -1 octave and a root of 48. The other
  // tones take the same shift and may pass low + 12.
  int shift = 12 * floor_div(low - c.tones.front() + 11, 12);
  std::vector<int> out;
  for (int t : c.tones) out.push_back(t + shift);
  return out;
}

// Relies on chords in time order and at least one of them. The slack makes a beat that rounding
// left just short of a boundary belong to the next chord; a beat past the end gets the last chord.
const chord& chord_at(const std::vector<chord>& progression, double beat) {
  for (const chord& c : progression)
    if (beat < c.beat + c.beats - eps) return c;
  return progression.back();
}

}  // namespace

int key::pitch(int degree, int accidental) const {
  // Rounding down keeps the index into `steps` within 0..6 below the tonic: degree -1 is octave
  // -1, step 6, so 59 in C major from 60.
  int octave = floor_div(degree, 7);
  return tonic + 12 * octave + steps[static_cast<size_t>(degree - 7 * octave)] + accidental;
}

std::vector<note> melody(const key& k, double start, int beats_per_bar, std::string_view text, double* end) {
  std::vector<note> out;
  double beat = start, bar_start = start, length = 1.0;
  for (std::string_view tok : tokens(text)) {
    if (tok == "|") {
      check_bar(beat, bar_start, beats_per_bar, text);
      continue;
    }
    bool rest = tok[0] == 'r';
    if (!rest && (tok[0] < '1' || tok[0] > '7')) fail("bad note", tok, text);
    int degree = tok[0] - '1', accidental = 0, octave = 0;
    // Starts from the previous token's full length, so a dot or t without a length letter scales
    // what was carried over.
    double base = length;
    for (char c : tok.substr(1)) {
      if (c == '#') {
        ++accidental;
      } else if (c == 'b') {
        --accidental;
      } else if (c == '\'') {
        ++octave;
      } else if (c == ',') {
        --octave;
      } else if (size_t at = std::string_view("whqes").find(c); at != std::string_view::npos) {
        // The letter's position is the power of two: w is 4 beats, q is 1, s is 0.25. It replaces
        // the length so far, so a dot or t has to come after the letter.
        base = 4.0 / (1 << at);
      } else if (c == '.') {
        base *= 1.5;
      } else if (c == 't') {
        base *= 2.0 / 3.0;
      } else {
        fail("bad note", tok, text);
      }
    }
    length = base;
    // A rest adds no note, but it still moves the beat and passes its length on.
    if (!rest) out.push_back({beat, length, k.pitch(degree + 7 * octave, accidental), 1.0});
    beat += length;
  }
  // The closing "|" is optional: the text may stop right after a bar line or after a full bar.
  if (std::fabs(beat - bar_start) > eps && std::fabs(beat - bar_start - beats_per_bar) > eps)
    fail("melody ends inside a bar", "", text);
  if (end) *end = beat;
  return out;
}

std::vector<chord> chords(const key& k, double start, int beats_per_bar, std::string_view text, double* end) {
  std::vector<chord> out;
  double beat = start, bar_start = start;
  for (std::string_view tok : tokens(text)) {
    if (tok == "|") {
      check_bar(beat, bar_start, beats_per_bar, text);
      continue;
    }
    size_t i = 0;
    int accidental = 0;
    if (tok[i] == 'b' || tok[i] == '#') accidental = tok[i++] == 'b' ? -1 : 1;
    if (i >= tok.size() || tok[i] < '1' || tok[i] > '7') fail("bad chord", tok, text);
    int degree = tok[i++] - '1';
    // A chromatic root defaults to major because the scale has no chord on it; 0 means the chord
    // is built from the scale.
    char quality = accidental ? 'M' : 0;
    bool seventh = false;
    double beats = beats_per_bar;
    for (; i < tok.size(); ++i) {
      char c = tok[i];
      if (c == 'M' || c == 'm' || c == 'd' || c == '+' || c == 's') {
        quality = c;
      } else if (c == '7') {
        seventh = true;
      } else if (c == ':') {
        // The length takes the rest of the token, so a quality or 7 must stand before the colon.
        beats = std::stod(std::string(tok.substr(i + 1)));
        break;
      } else {
        fail("bad chord", tok, text);
      }
    }
    chord c{beat, beats, {}};
    int root = k.pitch(degree, accidental);
    if (quality == 0) {
      // Stacks every other scale degree, so the key decides the quality: 5 is major in
      // harmonic_minor but minor in minor.
      c.tones = {root, k.pitch(degree + 2), k.pitch(degree + 4)};
      if (seventh) c.tones.push_back(k.pitch(degree + 6));
    } else {
      int third = quality == 'm' || quality == 'd' ? 3 : quality == 's' ? 5 : 4;
      int fifth = quality == 'd' ? 6 : quality == '+' ? 8 : 7;
      c.tones = {root, root + third, root + fifth};
      if (seventh) c.tones.push_back(root + (quality == 'd' ? 9 : 10));
    }
    // Same rounding as in voiced(), with 60 as the floor: a root of 74 comes down to 62.
    int shift = 12 * floor_div(60 - c.tones.front() + 11, 12);
    for (int& t : c.tones) t += shift;
    out.push_back(c);
    beat += beats;
  }
  if (std::fabs(beat - bar_start) > eps && std::fabs(beat - bar_start - beats_per_bar) > eps)
    fail("chords end inside a bar", "", text);
  if (end) *end = beat;
  return out;
}

// The pattern runs on through chord changes instead of restarting, and each sounding step looks up
// the chord at its own beat. `step` must be above zero or the loop would never reach `to`.
std::vector<note> pattern(const std::vector<chord>& progression, int low, double step, std::string_view steps,
                          double velocity) {
  std::vector<note> out;
  if (progression.empty() || steps.empty()) return out;
  const double from = progression.front().beat;
  const double to = progression.back().beat + progression.back().beats;
  size_t last_group = 0;  // first note of the latest step that sounded
  for (size_t s = 0; from + static_cast<double>(s) * step < to - eps; ++s) {
    const double beat = from + static_cast<double>(s) * step;
    const char c = steps[s % steps.size()];
    if (c == '.') {
      // Moving the mark past the last note leaves a "-" after a rest with nothing to lengthen.
      last_group = out.size();
      continue;
    }
    if (c == '-') {
      // Lengthens all the notes of the last sounding step, so a held "c" keeps its whole chord,
      // even across a chord change.
      for (size_t i = last_group; i < out.size(); ++i) out[i].beats += step;
      continue;
    }
    std::vector<int> tones = voiced(chord_at(progression, beat), low);
    // A triad has no fourth tone, so step 3 falls back to the root an octave up.
    auto tone = [&](size_t i) { return i < tones.size() ? tones[i] : tones[0] + 12; };
    last_group = out.size();
    if (c == 'c') {
      for (int t : tones) out.push_back({beat, step, t, velocity});
    } else if (c >= '0' && c <= '3') {
      out.push_back({beat, step, tone(static_cast<size_t>(c - '0')), velocity});
    } else if (c == 'o') {
      out.push_back({beat, step, tones[0] + 12, velocity});
    } else if (c == 't') {
      out.push_back({beat, step, tone(1) + 12, velocity});
    } else if (c == 'v') {
      out.push_back({beat, step, tone(2) - 12, velocity});
    } else {
      throw std::runtime_error("bad pattern step in \"" + std::string(steps) + "\"");
    }
  }
  return out;
}

std::vector<note> voice_below(const std::vector<note>& tune, const std::vector<chord>& progression,
                              int min_gap) {
  std::vector<note> out;
  if (progression.empty()) return out;
  for (const note& n : tune) {
    const chord& c = chord_at(progression, n.beat);
    // Tries each chord tone in every octave and keeps the highest that is low enough. Under 77
    // with a gap of 3, the chord 65, 69, 72 gives 72. If nothing fits, best stays -1 and the note
    // gets no second voice.
    int best = -1;
    for (int t : c.tones)
      for (int candidate = t % 12; candidate <= n.pitch - min_gap; candidate += 12)
        best = std::max(best, candidate);
    if (best >= 0) out.push_back({n.beat, n.beats, best, n.velocity});
  }
  return out;
}

std::vector<note> sustained(const std::vector<chord>& progression, int low, double velocity) {
  std::vector<note> out;
  for (const chord& c : progression)
    for (int t : voiced(c, low)) out.push_back({c.beat, c.beats, t, velocity});
  return out;
}

std::vector<note> drums(double start, int bars, double step, const std::vector<drum_line>& lines) {
  std::vector<note> out;
  for (int b = 0; b < bars; ++b)
    for (const drum_line& line : lines) {
      // The string's length sets the bar length, so steps times `step` must equal the piece's bar:
      // 16 sixteenths for four beats, 12 for three.
      const double bar_start = start + b * step * static_cast<double>(line.steps.size());
      for (size_t i = 0; i < line.steps.size(); ++i) {
        char c = line.steps[i];
        if (c == '.') continue;
        out.push_back({bar_start + static_cast<double>(i) * step, step, line.drum, c == 'x' ? 1.0 : 0.55});
      }
    }
  return out;
}

}  // namespace artgen::audio
