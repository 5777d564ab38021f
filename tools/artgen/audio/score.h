// Music as notes on a beat grid, written in a compact text form by scale degree, so one score
// drives both the synthesiser (the MP3 pieces) and the MIDI writer (the ending).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "audio/synth.h"

namespace artgen::audio {

struct key {
  int tonic = 60;  // MIDI note of degree 1 in the reference octave
  std::array<int, 7> steps{0, 2, 4, 5, 7, 9, 11};
  // MIDI note of a 0-based degree (may run past 6 or below 0) raised by `accidental` semitones.
  int pitch(int degree, int accidental = 0) const;
};

inline constexpr std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
inline constexpr std::array<int, 7> harmonic_minor{0, 2, 3, 5, 7, 8, 11};
inline constexpr std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
inline constexpr std::array<int, 7> mixolydian{0, 2, 4, 5, 7, 9, 10};
inline constexpr std::array<int, 7> phrygian{0, 1, 3, 5, 7, 8, 10};

struct note {
  double beat = 0;   // start, in quarter-note beats from the piece's start
  double beats = 1;  // length
  int pitch = 60;    // MIDI note (a General MIDI drum number in a drum part)
  double velocity = 1.0;
};

struct chord {
  double beat = 0;
  double beats = 4;
  std::vector<int> tones;  // MIDI notes of the chord from its root upward, root in octave 4
};

// Melody text: tokens separated by spaces. A note is a degree 1..7 (or r for a rest), then any of
// # b (sharpen/flatten), ' , (octave up/down), then an optional length: w h q e s (whole .. sixteenth),
// a dot for dotted, t for triplet; the length carries over to the next token when left out.
// "|" checks that the bar is full. Returns the notes from `start`; `end` receives the beat after.
std::vector<note> melody(const key& k, double start, int beats_per_bar, std::string_view text,
                         double* end = nullptr);

// Chord text: tokens like 1 4 5 6, optionally preceded by b or # (a chromatic root) and followed
// by a quality (M major, m minor, d diminished, + augmented, s sus4; diatonic otherwise), 7 (the
// seventh: diatonic, or minor above an explicit quality) and :n (length in beats; one bar when left
// out). "|" checks the bar.
std::vector<chord> chords(const key& k, double start, int beats_per_bar, std::string_view text,
                          double* end = nullptr);

// A repeating pattern over the chords, one character per step of `step` beats: 0..3 a chord tone
// (root, third, fifth, seventh or octave), o the root an octave up, t the third an octave up, v the
// fifth below the root, c the whole chord, - holds the previous note, . a rest. Notes sit in the
// octave from `low` upward.
std::vector<note> pattern(const std::vector<chord>& progression, int low, double step, std::string_view steps,
                          double velocity = 1.0);

// A second voice under a tune: for each of its notes the nearest tone of the chord beneath it that is
// at least `min_gap` semitones lower, so the two always agree with the harmony.
std::vector<note> voice_below(const std::vector<note>& tune, const std::vector<chord>& progression,
                              int min_gap);

// Each chord held for its length, voiced close above `low`.
std::vector<note> sustained(const std::vector<chord>& progression, int low, double velocity = 1.0);

// General MIDI drum numbers.
inline constexpr int kick = 36, snare = 38, closed_hat = 42, open_hat = 46, crash = 49, low_tom = 45,
                     high_tom = 50;

// A drum bar repeated `bars` times from `start`: each string has one character per step of `step`
// beats, x a hit, o a soft hit, . nothing.
struct drum_line {
  int drum;
  std::string_view steps;
};
std::vector<note> drums(double start, int bars, double step, const std::vector<drum_line>& lines);

struct part {
  voice patch;          // the synthesiser's sound; freq is set per note
  double legato = 0.9;  // share of a note's length that it is held
  int program = 0;      // General MIDI program for the MIDI file
  bool percussion = false;
  std::vector<note> notes;

  void add(const std::vector<note>& more) { notes.insert(notes.end(), more.begin(), more.end()); }
};

struct piece {
  double bpm = 120;
  int beats_per_bar = 4;
  double beats = 0;  // the whole length; the piece loops back to beat 0 there
  std::vector<part> parts;
};

}  // namespace artgen::audio
