// Turning a score into sound: PCM through the synthesiser, MP3 through libmp3lame, and a standard
// MIDI file for the piece that a soundfont plays.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/score.h"
#include "audio/synth.h"

namespace artgen::audio {

inline constexpr int music_rate = 44100;

// The piece as stereo PCM, looping: its last notes ring on into its start.
buffer render(const piece& p);
// CBR MP3 without any time-dependent field, so the bytes depend only on the samples.
std::vector<uint8_t> encode_mp3(const buffer& stereo);
// Format 1: a tempo track and one track per part (drums on channel 10).
std::vector<uint8_t> midi_file(const piece& p);

// The game's pieces: 1..8 are the MP3 pieces in the order of their file numbers.
piece field_theme();
piece wild_battle_theme();
piece tournament_theme();
piece victory_fanfare();
piece champion_theme();
piece colosseum_theme();
piece rare_opponent_theme();
piece final_battle_theme();
piece ending_theme();

}  // namespace artgen::audio
