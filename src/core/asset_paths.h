// Every music and sound file the game plays, by its role. The game plays them by these names,
// artgen writes each of them and the art tests check that it did.
#pragma once

#include <string>
#include <vector>

namespace core {

namespace music {
inline const std::string field = "Music/1.mp3";
inline const std::string wild_battle = "Music/2.mp3";
inline const std::string tournament = "Music/3.mp3";
inline const std::string fanfare = "Music/4.mp3";
inline const std::string champion = "Music/5.mp3";
inline const std::string colosseum = "Music/6.mp3";
inline const std::string rare = "Music/7.mp3";
inline const std::string final_battle = "Music/8.mp3";
inline const std::string ending = "Music/1.mid";
}  // namespace music

namespace sound {
inline const std::string confirm = "Sound/System1.wav";
inline const std::string cursor = "Sound/System2.wav";
inline const std::string cancel = "Sound/System3.wav";
inline const std::string refused = "Sound/System4.wav";
inline const std::string saved = "Sound/System5.wav";
inline const std::string level_up = "Sound/LevelUp.wav";
inline const std::string warp_habitat = "Sound/Warp.wav";
inline const std::string warp_tournament = "Sound/Warp2.wav";
inline const std::string warp_special = "Sound/Warp3.wav";
inline const std::string game_over = "Sound/GameOver.wav";
// The condition strips' own sounds; paralysis and confusion borrow techniques' sounds.
inline const std::string sleep = "Sound/Atack/sleep.wav";
inline const std::string poison = "Sound/Atack/poison.wav";
inline const std::string burn = "Sound/Atack/scald.wav";
}  // namespace sound

// The sound of technique `id`, which its animation plays.
std::string technique_sound(int id);

// The whole catalogue: the nine pieces of music, and every sound (the events, the conditions, then
// one per technique 1..156).
std::vector<std::string> every_music_path();
std::vector<std::string> every_sound_path();

}  // namespace core
