// The game's music, composed by scale degree (see score.h for the notation). Each piece is a whole
// number of bars whose last bar leads back into its first, so it loops without a seam.
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "audio/music.h"

namespace artgen::audio {

namespace {

// The voice builders set a few fields and leave the others, such as pan here, at the defaults of
// `voice`.
voice square_lead(double duty, double volume) {
  voice v;
  v.shape = wave::square;
  v.duty = duty;
  v.volume = volume;
  v.env = {0.01, 0.12, 0.7, 0.08};
  v.vibrato_depth = 0.18;
  v.lowpass = 5000;
  return v;
}

voice saw_lead(double volume, double cutoff) {
  voice v;
  v.shape = wave::saw;
  v.volume = volume;
  v.env = {0.02, 0.2, 0.75, 0.1};
  v.vibrato_depth = 0.2;
  v.lowpass = cutoff;
  return v;
}

voice triangle_bass(double volume) {
  voice v;
  v.shape = wave::triangle;
  v.volume = volume;
  v.env = {0.004, 0.08, 0.85, 0.04};
  return v;
}

voice square_bass(double volume, double cutoff) {
  voice v;
  v.shape = wave::square;
  v.duty = 0.25;
  v.volume = volume;
  v.lowpass = cutoff;
  v.env = {0.003, 0.1, 0.7, 0.03};
  return v;
}

voice pluck(double duty, double volume, double pan) {
  voice v;
  v.shape = wave::square;
  v.duty = duty;
  v.volume = volume;
  v.pan = pan;
  v.lowpass = 4000;
  v.env = {0.002, 0.15, 0.15, 0.05};
  return v;
}

voice pad(wave shape, double volume, double cutoff, double pan) {
  voice v;
  v.shape = shape;
  v.volume = volume;
  v.lowpass = cutoff;
  v.pan = pan;
  v.env = {0.12, 0.3, 0.8, 0.25};
  return v;
}

// Sets the volume alone; which drum sounds is carried by each note's pitch.
voice kit(double volume) {
  voice v;
  v.volume = volume;
  return v;
}

// Takes the voice by value, so a caller can adjust a copy first, as colosseum_theme() does with
// its vibrato. The part starts without notes.
part make_part(voice v, double legato, int program = 0) {
  part p;
  p.patch = v;
  p.legato = legato;
  p.program = program;
  return p;
}

// The second voice: a thinner pulse beside the lead, a little quieter.
part second_part(double volume, double legato) {
  // Starts from the lead's sound so the two blend, then moves it to one side and cuts more of its
  // top.
  voice v = square_lead(0.25, volume);
  v.pan = 0.35;
  v.lowpass = 3500;
  return make_part(v, legato);
}

part drum_part(double volume) {
  part p;
  p.patch = kit(volume);
  // Marks the pitches as General MIDI drum numbers instead of notes. Legato and program keep their
  // defaults.
  p.percussion = true;
  return p;
}

// One stretch of a piece: the melody and chords over the same bars, and the accompaniment patterns.
struct section {
  // Sections are filled in by position, so the order of these fields matters: a new field in the
  // middle would shift the values in the pieces below.
  std::string_view lead;
  std::string_view harmony;
  std::string_view bass;
  // Beats per character of `bass`. Eight characters at 0.5 fill a bar of four; a string of another
  // length would drift against the bar lines.
  double bass_step;
  std::string_view comp;  // empty: the chords are held
  double comp_step;
  std::vector<drum_line> beat;
  // Used for both `beat` and `fill`, so the two are written on the same grid.
  double beat_step;
  bool crash_at_start = false;
  std::vector<drum_line> fill = {};  // the last bar's drums, when it has its own
  int second_voice = 0;  // least gap in semitones of a second voice under the tune (parts[4]); 0: none
};

// Parts of every piece built here: 0 lead, 1 bass, 2 accompaniment, 3 drums, and 4 a second voice
// where a section has one.
void add(piece& p, const key& k, int bass_low, int comp_low, const section& s) {
  // p.beats serves as the write position: the section starts there and everything below is placed
  // from it. The piece needs its first four parts before the first call.
  double end = 0, harmony_end = 0;
  std::vector<note> tune = melody(k, p.beats, p.beats_per_bar, s.lead, &end);
  std::vector<chord> progression = chords(k, p.beats, p.beats_per_bar, s.harmony, &harmony_end);
  // Both texts have passed their own bar checks, but one may still have more bars than the other.
  // Stopping here keeps the accompaniment from running past the tune or ending early.
  if (std::fabs(end - harmony_end) > 1e-6)
    throw std::runtime_error("tune and chords differ in length at beat " + std::to_string(p.beats));
  p.parts[0].add(tune);
  // at() throws if a section asks for a second voice in a piece that was given no fifth part.
  if (s.second_voice) p.parts.at(4).add(voice_below(tune, progression, s.second_voice));
  p.parts[1].add(pattern(progression, bass_low, s.bass_step, s.bass));
  p.parts[2].add(s.comp.empty() ? sustained(progression, comp_low)
                                : pattern(progression, comp_low, s.comp_step, s.comp));
  if (!s.beat.empty()) {
    // The added half rounds to the nearest whole bar, so a length a hair under 32 beats still
    // gives 8 and not 7.
    const int bars = static_cast<int>((end - p.beats) / p.beats_per_bar + 0.5);
    // A fill replaces the last bar instead of adding one: of 8 bars, 7 play `beat` and the fill
    // starts 28 beats in.
    const int plain = s.fill.empty() ? bars : bars - 1;
    p.parts[3].add(drums(p.beats, plain, s.beat_step, s.beat));
    if (plain < bars) p.parts[3].add(drums(p.beats + plain * p.beats_per_bar, 1, s.beat_step, s.fill));
  }
  // Added on top of the drum pattern, so it sounds together with the first kick.
  if (s.crash_at_start) p.parts[3].notes.push_back({p.beats, 1, crash, 1.0});
  // Must stay last, since the calls above read p.beats as the section's start. After the final
  // section it holds the loop length.
  p.beats = end;
}

}  // namespace

piece field_theme() {
  piece p;
  // Three sections of 8 bars make 96 beats, about 50 seconds at this tempo.
  p.bpm = 116;
  key k{65, major};  // F major
  // The order is fixed by add(), which reaches the parts by index: lead, bass, accompaniment,
  // drums, second voice.
  p.parts = {make_part(square_lead(0.5, 0.26), 0.92), make_part(triangle_bass(0.34), 0.85),
             make_part(pluck(0.125, 0.10, -0.35), 0.9), drum_part(0.45), second_part(0.12, 0.92)};
  std::vector<drum_line> light = {
      {kick, "x.......x......."}, {snare, "........o......."}, {closed_hat, "..o...o...o...o."}};
  // Literals split over lines are joined as they stand, so the space at the seam matters: without
  // it a bar line and the next note would form one bad token. The bass pattern gives four quarter
  // notes, each "-" doubling an eighth: root, fifth, upper root, fifth.
  add(p, k, 41, 60,
      {"5q 3e 5e 1'q 7e 6e | 5h 2q 3e 4e | 3q 6q 6e 5e 4e 3e | 5h. rq |"
       " 4q 6e 1'e 4'q 3'e 2'e | 1'q 5q 3q 1'q | 2'q. 1'e 7q 6q | 5h 7e 6e 7e 2'e |",
       "1 | 5 | 6 | 3 | 4 | 1 | 2 | 5 |", "0-2-o-2-", 0.5, "0121o121", 0.5, light, 0.25, true});
  // The `false` and `{}` hold the places of the crash and the fill so that 3 reaches second_voice.
  // In the last two bars the chords change every two beats, as ":2" says.
  add(p, k, 41, 60,
      {"6q 1'q 4'h | 2'q. 1'e 7q 5q | 7q 1'e 7e 5h | 6q 5e 6e 1'h |"
       " 2'q 4'q 2'q 7q | 1'q 7e 6e 5h | 6e 7e 1'e 6e 5q 7q | 1'q 3q 5e 4e 3e 2e |",
       "4 | 5 | 3 | 6 | 2 | 5 | 4:2 5:2 | 1:2 5:2 |",
       "0-2-o-2-",
       0.5,
       "0121o121",
       0.5,
       light,
       0.25,
       false,
       {},
       3});
  // A quieter turn to the minor before the tune comes round again.
  std::vector<drum_line> hush = {{kick, "x.......x......."}, {closed_hat, "..o...o...o...o."}};
  // The trailing fields keep their defaults: no crash, fill or second voice. The closing chord on
  // 5 leads back to the 1 that opens the loop.
  add(p, k, 41, 60,
      {"6h 5q 6q | 3h 5q 3q | 4q 6q 1'q 6q | 5w | 6q 1'q 3'q 2'q | 7h 5q 3q | 4q 6q 2'q 4'q | 2'q 7q 5q 7q |",
       "6 | 3 | 4 | 1 | 6 | 3 | 2 | 5 |", "0---2---", 0.5, "0-1-2-1-", 0.5, hush, 0.25});
  return p;
}

piece wild_battle_theme() {
  piece p;
  // 4 + 8 + 8 bars make 80 beats, exactly 30 seconds.
  p.bpm = 160;
  key k{64, minor};  // E minor
  p.parts = {make_part(square_lead(0.5, 0.27), 0.9), make_part(square_bass(0.28, 900), 0.8),
             make_part(pluck(0.25, 0.09, -0.4), 0.8), drum_part(0.55), second_part(0.13, 0.9)};
  std::vector<drum_line> rock = {
      {kick, "x.......x.x....."}, {snare, "....x.......x..."}, {closed_hat, "x.x.x.x.x.x.x.x."}};
  // The hat stops after two beats to make room for the run: high tom on steps 8 and 9, low tom on
  // 10 and 11, snare on 12 to 15.
  std::vector<drum_line> rock_fill = {{kick, "x.......x......."},
                                      {snare, "....x.......xxxx"},
                                      {high_tom, "........xx......"},
                                      {low_tom, "..........xx...."},
                                      {closed_hat, "x.x.x.x........."}};
  // The accompaniment string is one beat long at 0.25 a step, so it repeats four times in each
  // bar.
  add(p, k, 40, 64,
      {"1e 1e 1'e 1e 7e 1e 5e 1e | 1e 1e 1'e 1e 2'e 1e 7e 5e | 6,e 6,e 6e 6,e 5e 6,e 3e 6,e |"
       " 7,e 7,e 7e 7,e 2'e 1'e 7e 5e |",
       "1 | 1 | 6 | 7 |", "00000000", 0.5, "0121", 0.25, rock, 0.25, true, rock_fill});
  // "5M" asks for a major chord where this scale would give a minor one. Its third is 75 in place
  // of 74, the same pitch as the tune's 7#, so the two must be changed together.
  add(p, k, 40, 64,
      {"5q. 1'e 5q 3q | 3h 5q 6q | 7q. 6e 5q 4q | 5w |"
       " 6q. 1'e 3'q 1'q | 2'q. 1'e 7q 5q | 1'q 7e 6e 7q 1'q | 5q 7#q 2'q 7#q |",
       "1 | 6 | 7 | 1 | 4 | 7 | 4 | 5M |", "00000000", 0.5, "0121", 0.25, rock, 0.25, true, rock_fill});
  // The bass now jumps between the root and its octave, and the tune gets a second voice at least
  // 3 semitones below.
  add(p, k, 40, 64,
      {"3'h 1'q 6q | 2'h 7q 4q | 3'q. 2'e 3'q 7q | 1'w |"
       " 6q 1'q 3'q 1'q | 2'q. 1'e 7#q 5q | 6q. 5e 6q 1'q | 7#h 2'h |",
       "6 | 7 | 3 | 6 | 4 | 5M | 6 | 5M |", "0o0o0o0o", 0.5, "0121", 0.25, rock, 0.25, true, rock_fill, 3});
  return p;
}

piece tournament_theme() {
  piece p;
  // 4 + 8 + 8 bars, 80 beats or about 35 seconds.
  p.bpm = 138;
  key k{67, major};  // G major, with a flat seventh borrowed for the fanfare
  p.parts = {make_part(saw_lead(0.32, 3200), 0.88), make_part(square_bass(0.28, 600), 0.6),
             make_part(pad(wave::saw, 0.09, 2200, 0.3), 0.5), drum_part(0.36), second_part(0.11, 0.88)};
  std::vector<drum_line> march = {
      {kick, "x.......x......."}, {snare, "o.oox.o.o.oox.xo"}, {closed_hat, "..x...x...x...x."}};
  // Has no hat line, so the hat falls silent in each section's last bar while the snare thickens.
  std::vector<drum_line> roll = {{kick, "x.......x......."}, {snare, "x.oox.ooxoxoxxxx"}};
  // The chord b7 is major without being marked so, because of its flat: root 77 folds down to 65,
  // giving 65, 69, 72. The tune's 7b at 77 is that root an octave up.
  add(p, k, 43, 60,
      {"1e. 1s 1e. 1s 5h | 7be. 7bs 7be. 7bs 4h | 4e. 4s 6e. 6s 1'h | 5q 7q 2'h |", "1 | b7 | 4 | 5 |",
       "0.2.0.2.", 0.5, "..c...c.", 0.5, march, 0.25, true, roll});
  // The chords fall on steps 2 and 6, the second and fourth beats, between the bass's roots; the
  // part's short legato keeps them clipped.
  add(p, k, 43, 60,
      {"1'q 5q 3q. 5e | 2'q. 1'e 7q 5q | 6q 5q 3q 6q | 7h. rq |"
       " 1'q. 7e 6q 4q | 5q 3e 5e 1'h | 6q 1'q 2'q 3'q | 2'w |",
       "1 | 5 | 6 | 3 | 4 | 1 | 2 | 5 |", "0.2.0.2.", 0.5, "..c...c.", 0.5, march, 0.25, true, roll, 3});
  add(p, k, 43, 60,
      {"1'q 3'q 4'q. 3'e | 2'h 7q 5q | 3'q. 2'e 1'q 6q | 5h. 5q |"
       " 6q 1'q 4'q 3'q | 2'q 7q 2'q 5'q | 4'q 2'q 1'q 6q | 7q 1'q 2'h |",
       "4 | 5 | 6 | 1 | 4 | 5 | b7:2 4:2 | 5 |", "0.2.0.2.", 0.5, "..c...c.", 0.5, march, 0.25, false, roll,
       3});
  return p;
}

piece victory_fanfare() {
  piece p;
  p.bpm = 120;
  // The high tonic lifts the tune alone. chords() folds every root into 60..71 and add() voices
  // from there, so bass and accompaniment stay where their low notes put them.
  key k{72, major};  // C major, high and bright
  p.parts = {make_part(saw_lead(0.34, 4200), 0.9), make_part(triangle_bass(0.3), 0.85),
             make_part(pad(wave::square, 0.05, 3000, -0.3), 0.95), drum_part(0.5), second_part(0.12, 0.9)};
  std::vector<drum_line> timpani = {{low_tom, "x.......x...x.x."}, {snare, "....o.......o..."}};
  // Three triplet eighths fill one beat, so the first bar is 1 + 3 beats. The empty accompaniment
  // string makes add() hold the chords, and the step of 0 after it is then not used.
  add(p, k, 36, 60,
      {"5,et 5,et 5,et 1q 3q 5q | 6h 4q 6q | 5q. 4e 2q 7,q | 1'h 5q 3q |"
       " 4q 6q 1'q 6q | 7q 2'q 5'q 4'q | 3'h 1'h | 5'et 4'et 2'et 7q 5h |",
       "1 | 4 | 5 | 1 | 4 | 5 | 1 | 5 |",
       "0-2-0-2-",
       0.5,
       "",
       0,
       timpani,
       0.25,
       true,
       {},
       3});
  return p;
}

piece champion_theme() {
  piece p;
  // 2 + 8 + 8 bars give 72 beats, about 26 seconds.
  p.bpm = 168;
  // The raised seventh belongs to this scale, so a plain 5 is already major here and needs no M,
  // unlike in the pieces written in `minor`.
  key k{60, harmonic_minor};  // C minor, with the leading tone
  p.parts = {make_part(saw_lead(0.32, 3800), 0.9), make_part(square_bass(0.26, 800), 0.75),
             make_part(pad(wave::saw, 0.1, 2600, -0.35), 0.45), drum_part(0.55), second_part(0.11, 0.9)};
  std::vector<drum_line> drive = {
      {kick, "x...x...x...x..."}, {snare, "....x.......x..x"}, {closed_hat, "x.x.x.x.x.x.x.x."}};
  std::vector<drum_line> drive_fill = {
      {kick, "x...x...x......."}, {snare, "....x...xxxx.xxx"}, {low_tom, "............x..."}};
  // A two-bar riff without a fill, so the drums run straight into the next section. The chords
  // strike at beats 0, 1.5 and 3 of the bar, across the even bass.
  add(p, k, 36, 60,
      {"1e 1'e 7e 1'e 5e 1'e 6e 5e | 7,e 7e 6e 7e 5e 7e 4e 2e |", "1 | 5 |", "0o0o0o0o", 0.5, "c..c..c.", 0.5,
       drive, 0.25, true});
  add(p, k, 36, 60,
      {"5h. 3e 5e | 1'h 6q 1'q | 4'q. 3'e 1'q 6q | 7w |"
       " 1'q. 7e 1'q 3'q | 3'h 1'q 6q | 4q 6q 1'q 4'q | 2'h. 7q |",
       "1 | 6 | 4 | 5 | 1 | 6 | 4 | 5 |", "0o0o0o0o", 0.5, "c..c..c.", 0.5, drive, 0.25, true, drive_fill});
  // A plain 3 would come out augmented in this scale, as 63, 67, 71. "3M" gives 63, 67, 70
  // instead, which agrees with the tune's 7b at 70 in the second bar.
  add(p, k, 36, 60,
      {"6q 1'q 3'h | 3'q 2'e 1'e 7bq 5q | 6q. 5e 4q 6q | 5w |"
       " 1'q 1'e 2'e 3'q 4'q | 5'h 3'h | 4'q 3'q 2'q 7q | 5q 7q 2'q 4'q |",
       "6 | 3M | 4 | 1 | 6 | 3M | 4:2 5:2 | 5 |", "0o0o0o0o", 0.5, "c..c..c.", 0.5, drive, 0.25, true,
       drive_fill, 3});
  return p;
}

piece colosseum_theme() {
  piece p;
  p.bpm = 176;
  // Must be set before the first add(): it is the length of a chord without ":n" and the size of
  // the bar checks. The strings follow it, with 6 eighths or 12 sixteenths to a bar.
  p.beats_per_bar = 3;
  key k{62, minor};  // D minor, with the major dominant of the old dances
  voice lead = square_lead(0.3, 0.27);
  lead.vibrato_depth = 0.3;
  p.parts = {make_part(lead, 0.9), make_part(triangle_bass(0.45), 0.8),
             make_part(pluck(0.5, 0.07, 0.35), 0.7), drum_part(0.5), second_part(0.13, 0.9)};
  std::vector<drum_line> stomp_fill = {
      {low_tom, "x.x.x.x....."}, {high_tom, "........x.x."}, {snare, "..........xx"}};
  std::vector<drum_line> stomp = {
      {low_tom, "x.....x....."}, {snare, "......x....."}, {closed_hat, "x.xxx.x.xxx."}};
  // The bass's "v" goes below its low note: over the first chord the root is 38, the fifth 45, and
  // "v" gives 33. Above it the accompaniment plays the root on beat one and the chord on two and
  // three.
  add(p, k, 38, 57,
      {"5q 1'q 2'q | 3'h 2'e 1'e | 7q 1'q 2'q | 2'h. | 6q 7q 1'q | 1'h 7e 6e | 5h 6e 5e | 5q 7#,q 3q |"
       " 5q 1'q 3'q | 5'h 4'e 3'e | 2'q 3'q 4'q | 4'h. | 4'q 3'q 1'q | 6q 1'q 3'q | 2'q 3'q 2'q | 7#,h. |",
       "1 | 1 | 7 | 7 | 6 | 6 | 5M | 5M | 1 | 1 | 7 | 7 | 6 | 6 | 5M | 5M |", "0.v.2.", 0.5, "0.c.c.", 0.5,
       stomp, 0.25, true, stomp_fill});
  // 8 bars after the opening 16, so the loop is 72 beats, about 25 seconds. It enters without a
  // crash.
  add(p, k, 38, 57,
      {"4'h 1'q | 3'h 5q | 6q 1'q 4'q | 3'h 2'q | 4'q 3'q 1'q | 3'h 5q | 2'q 4'q 6'q | 5'h 7#q |",
       "4 | 1 | 4 | 5M | 6 | 3 | 2 | 5M |", "0.v.2.", 0.5, "0.c.c.", 0.5, stomp, 0.25, false, stomp_fill, 3});
  return p;
}

piece rare_opponent_theme() {
  piece p;
  p.bpm = 132;
  key k{59, minor};  // B minor, darkened by the flat second
  // Changed before make_part() copies it into the part; later changes to this local would have no
  // effect.
  voice lead = saw_lead(0.34, 2200);
  lead.vibrato_depth = 0.35;
  lead.vibrato_rate = 4.5;
  p.parts = {make_part(lead, 0.95), make_part(triangle_bass(0.32), 0.95),
             make_part(pluck(0.25, 0.07, 0.4), 0.8), drum_part(0.45), second_part(0.1, 0.95)};
  std::vector<drum_line> pulse = {
      {kick, "x.....x...x....."}, {snare, "........x......."}, {closed_hat, "..o...o...o...o."}};
  std::vector<drum_line> pulse_fill = {
      {kick, "x.....x...x....."}, {snare, "........x.x.xxxx"}, {low_tom, "....x..........."}};
  // One bass note lasts the whole bar. The flat second chord is 60, 64, 67, a major chord one
  // semitone above the tonic, and the tune meets it with 2b.
  add(p, k, 35, 59,
      {"5'h. 4'e 3'e | 2b'w | 1'h 3'q 5'q | 4'h. 3'e 2'e | 3'q. 2'e 1'q 3'q | 2b'h 6h | 4q 6q 1'q 4'q | 7#h "
       "2'q 7#q |",
       "1 | b2 | 1 | 7 | 6 | b2 | 4 | 5M |", "0-------", 0.5, "0o1o2o1o", 0.25, pulse, 0.25, true,
       pulse_fill});
  // The wider gap keeps the second voice further off. The opening 71 over 67, 71, 74 gets 62 below
  // it; a gap of 3 would have given 67.
  add(p, k, 35, 59,
      {"1'q 3'q 6'h | 5'h 3'h | 4'h 2'q 4'q | 3'w | 6'q. 5'e 3'q 1'q | 2b'h. 6q | 4'h 1'q 6q | 7#h 5q 2'q |",
       "6 | 3 | 7 | 1 | 6 | b2 | 4 | 5M |", "0---2---", 0.5, "0o1o2o1o", 0.25, pulse, 0.25, true, pulse_fill,
       5});
  return p;
}

piece final_battle_theme() {
  piece p;
  // 4 + 8 + 8 bars, 80 beats or about 27 seconds.
  p.bpm = 176;
  key k{64, harmonic_minor};  // E minor, with the flat second of the last fight
  p.parts = {make_part(saw_lead(0.33, 4500), 0.9), make_part(square_bass(0.26, 900), 0.8),
             make_part(pad(wave::square, 0.05, 1800, -0.3), 0.95), drum_part(0.6), second_part(0.11, 0.9)};
  std::vector<drum_line> storm = {
      {kick, "x.x.x...x.x.x..."}, {snare, "....x.......x.xx"}, {closed_hat, "x.x.x.x.x.x.x.x."}};
  // The kick doubles to every eighth and the hat drops out for the closing bar.
  std::vector<drum_line> storm_fill = {{kick, "x.x.x.x.x.x.x.x."},
                                       {snare, "....x...x.x.xxxx"},
                                       {high_tom, "..........x....."},
                                       {low_tom, "...........x...."}};
  // With no accompaniment pattern the pad holds each chord for its full length, leaving the
  // movement to the bass and tune.
  add(p, k, 40, 59,
      {"1e 1'e 1e 7e 1e 6e 1e 5e | 1e 1'e 1e 7e 1e 6e 2be 7,e | 2be 2b'e 2be 1'e 2be 7e 2be 6e |"
       " 7,e 7e 7,e 6e 7,e 5e 2e 7,e |",
       "1 | 1 | b2 | 5 |", "0o0o0o0o", 0.5, "", 0, storm, 0.25, true, storm_fill});
  add(p, k, 40, 59,
      {"1'h 7q 1'q | 3'h 2'q 1'q | 6q. 1'e 3'q 4'q | 2'h. 7q | 5'h 4'q 3'q | 2b'h 4'q 6q | 1'q 3'q 4'q 6'q | "
       "5'h 7q 2'q |",
       "1 | 6 | 4 | 5 | 1 | b2 | 4 | 5 |", "0o0o0o0o", 0.5, "", 0, storm, 0.25, true, storm_fill});
  // The first section of this piece with a second voice. The seventh bar splits into two chords of
  // two beats, so the bass changes root halfway through it.
  add(p, k, 40, 59,
      {"3'q. 2'e 1'h | 7q 2'q 4'q 2'q | 3'h. 1'q | 4'q 3'q 1'q 6q | 3'q 5'q 6'h | 6'h 4'h | 5'q 2'q 1'q 6q | "
       "7h 2'h |",
       "6 | 7 | 1 | 4 | 6 | b2 | 5:2 4:2 | 5 |", "0o0o0o0o", 0.5, "", 0, storm, 0.25, true, storm_fill, 3});
  return p;
}

piece ending_theme() {
  piece p;
  p.bpm = 80;
  key k{62, major};  // D major
  // General MIDI: flute, cello, harp, strings; the violins take the tune the second time.
  voice flute = saw_lead(1.0, 3000);
  voice cello = triangle_bass(0.9);
  voice harp = pluck(0.5, 0.8, -0.4);
  voice strings = pad(wave::saw, 0.75, 2000, 0.4);
  // These parts do not follow the layout add() expects: index 3 is strings, not drums, so this
  // piece is assembled by `verse` below. Program numbers count from 0, which makes 73 the flute.
  p.parts = {make_part(flute, 0.95, 73), make_part(cello, 0.95, 42), make_part(harp, 1.0, 46),
             make_part(strings, 1.0, 48)};
  // Kept outside p.parts until the end, so that adding it cannot move the parts that `verse` holds
  // by reference.
  part violins = make_part(saw_lead(1.0, 3000), 0.95, 40);
  violins.patch.pan = 0.2;

  const std::string_view a_tune =
      "3'h 2'q 1'q | 7h 5q 7q | 1'h. 3'q | 3'h 7h | 1'q 7q 6q 1'q | 5h 3h | 4q 6q 1'q 2'q | 2'h 5q 7q |";
  const std::string_view a_chords = "1 | 5 | 6 | 3 | 4 | 1 | 4 | 5 |";
  const std::string_view b_tune =
      "1'q. 2'e 1'q 6q | 7q. 1'e 7q 5q | 5q. 6e 7q 3'q | 3'h 1'h | 2'q 4'q 5'q 2'q | 1'q. 7e 5h | 3q 5q 1'q "
      "3'q |"
      " 2'w |";
  const std::string_view b_chords = "4 | 5 | 3 | 6 | 2 | 5 | 1 | 5 |";
  const std::string_view coda_tune = "1'q 6q 4q 6q | 7q 2'q 5'h | 3'w | 1'w |";
  const std::string_view coda_chords = "4 | 5 | 1 | 1 |";

  // Writes one 8-bar verse at p.beats and moves p.beats on by 32. The tune goes to whichever part
  // is passed in; bass, harp and strings follow the chords each time, at falling velocities to
  // stay behind it.
  auto verse = [&](std::string_view tune, std::string_view harmony, part& voice_part, std::string_view arp) {
    double end = 0, harmony_end = 0;
    voice_part.add(melody(k, p.beats, 4, tune, &end));
    std::vector<chord> progression = chords(k, p.beats, 4, harmony, &harmony_end);
    if (std::fabs(end - harmony_end) > 1e-6) throw std::runtime_error("the ending's tune and chords differ");
    // Steps of a whole beat, so root and fifth each last a half note.
    p.parts[1].add(pattern(progression, 38, 1.0, "0-2-", 0.8));
    p.parts[2].add(pattern(progression, 62, 0.5, arp, 0.7));
    p.parts[3].add(sustained(progression, 55, 0.6));
    p.beats = end;
  };
  verse(a_tune, a_chords, p.parts[0], "012o2101");
  verse(b_tune, b_chords, p.parts[0], "012o2101");
  // From here the flute has no tune, which leaves it free for the counter-melody. The harp's
  // second figure reaches higher, with "t" for the upper third.
  verse(a_tune, a_chords, violins, "012o2t2o");
  verse(b_tune, b_chords, violins, "012o2t2o");
  // The flute answers above the violins the second time round.
  std::vector<note> counter = melody(
      k, 64, 4,
      "5'w | 5'w | 6'w | 5'w | 6'w | 5'w | 4'w | 5'w | 6'w | 7'w | 7'w | 6'w | 6'w | 5'w | 5'w | 5'w |");
  // melody() gives each note a velocity of 1.0; this lowers the answer beneath the violins. The
  // start at beat 64 is written out by hand: two verses of 32 beats come before it, and its 16
  // bars end where the coda begins at 128. Changing a verse's length means changing both.
  for (note& n : counter) n.velocity = 0.6;
  p.parts[0].add(counter);
  double end = 0;
  // The flute's end alone sets the final length. The violin and chord texts are not compared with
  // it here, so all three must stay at four bars.
  p.parts[0].add(melody(k, p.beats, 4, coda_tune, &end));
  violins.add(melody(k, p.beats, 4, "6w | 7w | 5w | 3w |"));
  std::vector<chord> progression = chords(k, p.beats, 4, coda_chords);
  // One string covers the whole coda, 16 steps of one beat, so the last bar can differ and hold
  // its root.
  p.parts[1].add(pattern(progression, 38, 1.0, "0-2-0-2-0-2-0---", 0.8));
  // 32 half-beat steps, again four bars: three of arpeggio, then a full chord held for the last
  // four beats.
  p.parts[2].add(pattern(progression, 62, 0.5, "012o2101012o2101012o2101c-------", 0.65));
  p.parts[3].add(sustained(progression, 55, 0.6));
  // Comes after the parts that start from the old value. The piece ends at 144 beats, 108 seconds.
  p.beats = end;
  // Copies the part, so it has to follow the last violin notes. The violins become the fifth part.
  p.parts.push_back(violins);
  return p;
}

}  // namespace artgen::audio
