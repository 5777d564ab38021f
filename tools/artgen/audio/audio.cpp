#include "audio/audio.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/effects.h"
#include "audio/music.h"
#include "audio/wav.h"
#include "core/technique_table.h"

namespace artgen {

namespace {

using namespace audio;

void write_wav(const std::string& path, const buffer& b) {
  write_file(path, wav_bytes(to_pcm16(b), b.rate, b.channels));
}

void write_effects(const std::string& sound) {
  write_wav(sound + "/System1.wav", confirm_sound());
  write_wav(sound + "/System2.wav", cursor_sound());
  write_wav(sound + "/System3.wav", cancel_sound());
  write_wav(sound + "/System4.wav", refused_sound());
  write_wav(sound + "/System5.wav", saved_sound());
  write_wav(sound + "/LevelUp.wav", level_up_sound());
  write_wav(sound + "/Warp.wav", warp_sound());
  write_wav(sound + "/Warp2.wav", tournament_warp_sound());
  write_wav(sound + "/Warp3.wav", arena_warp_sound());
  write_wav(sound + "/GameOver.wav", game_over_sound());
  write_wav(sound + "/Atack/sleep.wav", sleep_sound());
  write_wav(sound + "/Atack/poison.wav", poison_sound());
  write_wav(sound + "/Atack/scald.wav", burn_sound());
  for (int id = 1; id < core::technique_table_rows; ++id) {
    const core::technique_entry& t = core::technique_of(id);
    write_wav(sound + "/Atack/" + std::to_string(id) + ".wav",
              technique_sound({id, t.name, t.attribute, t.effect, t.power, t.last_frame}));
  }
}

}  // namespace

void write_audio(const std::string& root) {
  const std::string sound = root + "/Sound", music = root + "/Music";
  std::filesystem::create_directories(sound + "/Atack");
  std::filesystem::create_directories(music);

  // Each piece is independent, so they are rendered and encoded side by side; the bytes do not depend
  // on the order the threads finish in.
  const std::vector<std::function<piece()>> pieces = {
      field_theme,    wild_battle_theme, tournament_theme,    victory_fanfare,
      champion_theme, colosseum_theme,   rare_opponent_theme, final_battle_theme};
  std::vector<std::string> errors(pieces.size() + 1);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < pieces.size(); ++i)
    workers.emplace_back([&, i] {
      try {
        write_file(music + "/" + std::to_string(i + 1) + ".mp3", encode_mp3(render(pieces[i]())));
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  try {
    write_file(music + "/1.mid", midi_file(ending_theme()));
    write_effects(sound);
  } catch (const std::exception& e) {
    errors.back() = e.what();
  }
  for (std::thread& w : workers) w.join();
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace artgen
