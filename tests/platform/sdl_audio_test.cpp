// The music streams and the sound channel on SDL's dummy audio device, which plays in real time
// without a sound card.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A 22050 Hz mono tone of the given length as a WAV file.
std::string tone_wav(double seconds) {
  const uint32_t frames = static_cast<uint32_t>(seconds * 22050);
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050 * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1))));
  return out;
}

// A folder of its own for the test's files, removed afterwards; the working directory stays.
class temp_folder {
 public:
  temp_folder() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("quillomar-audio-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_ / "Music");
  }
  ~temp_folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return (dir_ / name).string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// Waits on the audio thread's progress; the limit (20 s) only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& holds) {
  for (int i = 0; i < 4000; ++i) {
    if (holds()) return true;
    SDL_Delay(5);
  }
  return holds();
}

class sdl_audio : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  temp_folder dir_;
};

TEST_F(sdl_audio, every_path_has_its_own_player_with_a_position) {
  // The tracks play in real time on the audio thread while this thread may be starved on a busy
  // machine, so every check leaves seconds of room: the short track lasts 3 s, the long one 8 s.
  const std::string shorter = dir_.write("Music/short.wav", tone_wav(3.0));
  const std::string longer = dir_.write("Music/long.wav", tone_wav(8.0));
  platform::sdl_audio audio;
  ASSERT_TRUE(audio.available()) << audio.failure();

  // Two tracks sound at once; play on a playing track leaves it where it is.
  audio.play_music(longer);
  audio.play_music(shorter);
  ASSERT_TRUE(eventually([&] { return audio.music_position(longer) >= 0.2; }));
  EXPECT_GT(audio.music_position(shorter), 0.0);
  audio.play_music(longer);
  EXPECT_GE(audio.music_position(longer), 0.2);

  // A track that has played to its end reads 0, and play starts it again from the beginning.
  ASSERT_TRUE(eventually([&] { return audio.music_position(shorter) == 0.0; }));
  EXPECT_GT(audio.music_position(longer), 2.0);
  audio.play_music(shorter);
  ASSERT_TRUE(eventually([&] { return audio.music_position(shorter) > 0.0; }));
  EXPECT_LT(audio.music_position(shorter), 2.0);

  // Closing forgets the track: it reads 0 and the next play starts from the beginning, well
  // before the 2 s it had reached.
  audio.close_music(longer);
  EXPECT_EQ(audio.music_position(longer), 0.0);
  audio.play_music(longer);
  EXPECT_LT(audio.music_position(longer), 1.5);
  ASSERT_TRUE(eventually([&] { return audio.music_position(longer) > 0.0; }));
}

TEST_F(sdl_audio, files_that_cannot_sound_are_silent_and_read_0) {
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string fifo = dir_.path("Music/fifo.mp3");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string paths[] = {
      dir_.path("Music/missing.mp3"),
      fifo,  // opening it would block until a writer comes
      dir_.write("Music/noise.mp3", noise),
      dir_.write("Music/truncated.mid", "MThd\0\0\0\6"),
      dir_.write("Music/empty.mp3", ""),
      dir_.path("Music"),
  };
  const std::string tone = dir_.write("Music/tone.wav", tone_wav(4.0));
  platform::sdl_audio audio;
  ASSERT_TRUE(audio.available()) << audio.failure();
  for (const std::string& path : paths) {
    audio.play_music(path);
    audio.play_sound(path);
  }
  audio.play_music(tone);
  ASSERT_TRUE(eventually([&] { return audio.music_position(tone) >= 0.3; }));
  for (const std::string& path : paths) {
    audio.play_music(path);  // the keep-alive's second play
    EXPECT_EQ(audio.music_position(path), 0.0) << path;
    audio.close_music(path);
  }
}

// Stands in for a decoder that takes long to open, such as a MIDI file's soundfont.
struct held_decoder {
  std::promise<void> open_gate;
  std::shared_future<void> gate = open_gate.get_future().share();
  std::atomic<int> opened{0};

  platform::music_decoder_opener opener() {
    return [this](const std::string& path, const platform::pcm_format& device) {
      // The limit only keeps a build that opens on the game's thread from hanging.
      gate.wait_for(std::chrono::seconds(10));
      ++opened;
      return platform::open_music_decoder(path, device);
    };
  }
};

TEST_F(sdl_audio, play_and_close_return_while_the_decoder_is_still_opening) {
  // Long enough that a starved test thread cannot miss it sounding before it ends.
  const std::string track = dir_.write("Music/tone.wav", tone_wav(20.0));
  const std::string other = dir_.write("Music/other.wav", tone_wav(4.0));
  held_decoder held;
  platform::sdl_audio audio(held.opener());
  ASSERT_TRUE(audio.available()) << audio.failure();
  // Opens the gate before the audio is destroyed, whatever fails below.
  struct opens_gate {
    held_decoder& held;
    ~opens_gate() {
      if (held.gate.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        held.open_gate.set_value();
    }
  } at_end{held};

  audio.play_music(track);
  audio.play_music(other);
  audio.close_music(other);  // its thread is still waiting to open the file
  for (int frame = 0; frame < 5; ++frame) {
    audio.play_music(track);  // the keep-alive: starting, so it goes on as it is
    EXPECT_EQ(audio.music_position(track), 0.0);
    SDL_Delay(20);
  }
  EXPECT_EQ(held.opened.load(), 0);

  held.open_gate.set_value();
  ASSERT_TRUE(eventually([&] { return audio.music_position(track) > 0.0; }));
  EXPECT_EQ(audio.music_position(other), 0.0);
  EXPECT_LT(audio.music_position(track), 1.0);
}

#ifdef QUILLOMAR_ARTGEN
// The game's own files, read through the decoders the way the streams read them.
TEST_F(sdl_audio, the_games_mp3_and_midi_decode_to_sound) {
  const std::string run = dir_.path("run");
  ASSERT_EQ(std::system(("\"" QUILLOMAR_ARTGEN "\" \"" + run + "\" >/dev/null").c_str()), 0);
  const platform::pcm_format device{AUDIO_S16SYS, 2, 44100};
  for (const char* name : {"Music/1.mp3", "Music/1.mid"}) {
    SCOPED_TRACE(name);
    auto decoder = platform::open_music_decoder(run + "/" + name, device);
    ASSERT_NE(decoder, nullptr);
    ASSERT_EQ(decoder->format().format, AUDIO_S16SYS);
    // The first two seconds hold sound, not just silence.
    const size_t want = static_cast<size_t>(2 * decoder->format().rate * decoder->format().frame_bytes());
    std::vector<uint8_t> pcm(want);
    size_t got = 0;
    for (size_t n = 1; got < want && n > 0; got += n) n = decoder->read(pcm.data() + got, want - got);
    EXPECT_EQ(got, want);
    int peak = 0;
    for (size_t i = 0; i + 1 < got; i += 2) {
      int16_t sample = 0;
      std::memcpy(&sample, pcm.data() + i, 2);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 3000);
  }
}
#endif

}  // namespace
