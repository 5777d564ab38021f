// Writing every default sound effect and music file.
#include "audio/audio.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/effects.h"
#include "audio/music.h"
#include "audio/wav.h"
#include "core/asset_paths.h"
#include "core/technique_table.h"

namespace artgen {

namespace {

using namespace audio;

// Renders the default sounds and music and writes them under a root folder. write_audio makes the
// folders, encodes each MP3 on its own thread while the calling thread writes the MIDI ending and
// the WAV effects, then joins, throws the first recorded error and lastly compares the folder with
// the catalogue of paths. The threads share only read-only data and the error list, in which each
// has its own slot.
void write_wav(const std::string& path, const buffer& b) {
  write_file(path, wav_bytes(to_pcm16(b), b.rate, b.channels));
}

void write_effects(const std::string& root) {
  const std::pair<const std::string&, buffer (*)()> events[] = {
      {core::sound::confirm, confirm_sound},
      {core::sound::cursor, cursor_sound},
      {core::sound::cancel, cancel_sound},
      {core::sound::refused, refused_sound},
      {core::sound::saved, saved_sound},
      {core::sound::level_up, level_up_sound},
      {core::sound::warp_habitat, warp_sound},
      {core::sound::warp_tournament, tournament_warp_sound},
      {core::sound::warp_special, arena_warp_sound},
      {core::sound::game_over, game_over_sound},
      {core::sound::sleep, sleep_sound},
      {core::sound::poison, poison_sound},
      {core::sound::burn, burn_sound},
  };
  for (const auto& [path, make] : events) write_wav(root + "/" + path, make());
  // Ids start at 1, so row 0 of the table gets no sound.
  for (int id = 1; id < core::technique_table_rows; ++id) {
    const core::technique_entry& t = core::technique_of(id);
    write_wav(root + "/" + core::technique_sound(id),
              technique_sound({id, t.name, t.attribute, t.effect, t.power, t.last_frame}));
  }
}

// A path of the catalogue that no writer above covers would leave the game silent there.
void check_every_file_written(const std::string& root) {
  std::vector<std::string> paths = core::every_sound_path();
  const std::vector<std::string> music = core::every_music_path();
  paths.insert(paths.end(), music.begin(), music.end());
  for (const std::string& path : paths)
    if (!std::filesystem::is_regular_file(root + "/" + path))
      throw std::runtime_error("artgen wrote no " + path);
}

}  // namespace

void write_audio(const std::string& root) {
  // The folders must exist before the threads start, since those write straight into Music.
  std::filesystem::create_directories(root + "/Sound/Atack");
  std::filesystem::create_directories(root + "/Music");

  // Each piece is independent, so they are rendered and encoded side by side; the bytes do not depend
  // on the order the threads finish in.
  const std::vector<std::pair<std::string, std::function<piece()>>> pieces = {
      {core::music::field, field_theme},           {core::music::wild_battle, wild_battle_theme},
      {core::music::tournament, tournament_theme}, {core::music::fanfare, victory_fanfare},
      {core::music::champion, champion_theme},     {core::music::colosseum, colosseum_theme},
      {core::music::rare, rare_opponent_theme},    {core::music::final_battle, final_battle_theme}};
  // One slot per piece and a last one for the calling thread, so no two threads touch the same
  // element and no lock is needed.
  std::vector<std::string> errors(pieces.size() + 1);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < pieces.size(); ++i)
    workers.emplace_back([&, i] {
      // An exception leaving a thread's function would end the program, so its text is kept for
      // the caller.
      try {
        write_file(root + "/" + pieces[i].first, encode_mp3(render(pieces[i].second())));
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  // A throw from here would destroy threads that are still joinable, which also ends the program,
  // so it too waits for the joins.
  try {
    write_file(root + "/" + core::music::ending, midi_file(ending_theme()));
    write_effects(root);
  } catch (const std::exception& e) {
    errors.back() = e.what();
  }
  for (std::thread& w : workers) w.join();
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);
  // Runs only after the joins, when the music files are complete.
  check_every_file_written(root);
}

}  // namespace artgen
