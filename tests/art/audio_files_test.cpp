// The generated sounds and music of the two artgen runs the build makes: decodes every file the
// game plays the way the game's host does, sounds as WAV through SDL and music through the game's
// own MP3 and MIDI decoders and SDL's converter to the device's PCM.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/asset_paths.h"
#include "platform/regular_file.h"
#include "platform/sdl/music_decoder.h"
#include "support/artgen_runs.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct levels {
  double seconds = 0;
  double peak = 0;  // of the whole, 0..1
  double head = 0;  // RMS of the first 100 ms
  double tail = 0;  // RMS of the last 100 ms
  bool clipped = false;
};

// 16-bit interleaved samples.
levels measure(const int16_t* s, size_t count, int rate, int channels) {
  levels l;
  const size_t frames = count / static_cast<size_t>(channels);
  l.seconds = static_cast<double>(frames) / rate;
  for (size_t i = 0; i < count; ++i) {
    l.peak = std::max(l.peak, std::abs(s[i]) / 32768.0);
    l.clipped = l.clipped || s[i] <= -32767 || s[i] >= 32767;
  }
  const size_t window = std::min(frames, static_cast<size_t>(rate / 10)) * static_cast<size_t>(channels);
  auto rms = [&](const int16_t* from) {
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += (from[i] / 32768.0) * (from[i] / 32768.0);
    return window ? std::sqrt(sum / static_cast<double>(window)) : 0.0;
  };
  l.head = rms(s);
  l.tail = rms(s + count - window);
  return l;
}

// Decodes a whole piece as a music stream does: the game's decoder, then SDL's converter to the
// device's PCM (44100 Hz, 16-bit stereo). Empty when the decoder cannot open the file.
std::vector<int16_t> decode_as_the_host_does(const fs::path& path) {
  const platform::pcm_format device{AUDIO_S16SYS, 2, 44100};
  auto decoder = platform::open_music_decoder(path.string(), device);
  if (decoder == nullptr) return {};
  const platform::pcm_format& from = decoder->format();
  SDL_AudioStream* convert =
      SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.rate, device.format,
                         static_cast<Uint8>(device.channels), device.rate);
  if (convert == nullptr) return {};
  std::vector<int16_t> pcm;
  auto take = [&] {
    for (int ready; (ready = SDL_AudioStreamAvailable(convert)) > 0;) {
      const size_t at = pcm.size();
      pcm.resize(at + static_cast<size_t>(ready) / 2);
      const int got = SDL_AudioStreamGet(convert, pcm.data() + at, ready);
      pcm.resize(at + static_cast<size_t>(std::max(got, 0)) / 2);
      if (got <= 0) break;
    }
  };
  std::vector<uint8_t> piece(16384);
  for (size_t n; (n = decoder->read(piece.data(), piece.size())) > 0;) {
    if (SDL_AudioStreamPut(convert, piece.data(), static_cast<int>(n)) != 0) break;
    take();
  }
  SDL_AudioStreamFlush(convert);
  take();
  SDL_FreeAudioStream(convert);
  return pcm;
}

class audio_files : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    runs_ = &test_support::artgen_twice();
    exit_codes_ = runs_->exit_codes;
  }
  void SetUp() override {
    if (!runs_->made) GTEST_SKIP() << test_support::no_artgen_runs;
  }
  static fs::path in_run1(const std::string& path) { return runs_->run("run1") / path; }

  static const test_support::artgen_runs* runs_;
  static std::map<std::string, int> exit_codes_;
};
const test_support::artgen_runs* audio_files::runs_ = nullptr;
std::map<std::string, int> audio_files::exit_codes_;

TEST_F(audio_files, every_sound_is_short_audible_pcm_and_each_is_its_own) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  const std::vector<std::string> paths = core::every_sound_path();
  ASSERT_EQ(paths.size(), 13u + 156u);      // ten event sounds, three conditions, one per technique
  std::map<std::string, std::string> seen;  // contents -> path
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(in_run1(path).c_str(), &spec, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_TRUE(spec.freq == 22050 || spec.freq == 44100) << spec.freq;
    levels l = measure(reinterpret_cast<const int16_t*>(data), length / 2, spec.freq, spec.channels);
    SDL_FreeWAV(data);
    EXPECT_GT(l.seconds, 0.02);
    EXPECT_LT(l.seconds, 4.0);
    EXPECT_GT(l.peak, 0.25);
    EXPECT_FALSE(l.clipped);
    // A copy of another sound would lose its role or its technique's character.
    const std::string contents = read_file(in_run1(path));
    EXPECT_TRUE(seen.emplace(contents, path).second) << "same as " << seen[contents];
  }
}

// One case per piece: decoding a whole piece takes a while, and ctest runs the cases side by side.
class music_piece : public audio_files, public testing::WithParamInterface<std::string> {};

TEST_P(music_piece, decodes_to_sound_through_the_games_decoder) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  const std::string& path = GetParam();
  const bool midi = path.ends_with(".mid");
  if (midi) {
    const std::vector<std::string> fonts = platform::soundfont_paths();
    if (std::none_of(fonts.begin(), fonts.end(), platform::is_regular_file))
      GTEST_SKIP() << "no General MIDI soundfont is installed (package fluid-soundfont-gm or "
                      "timgm6mb-soundfont, or a path in SDL_SOUNDFONTS)";
  }
  const std::vector<int16_t> pcm = decode_as_the_host_does(in_run1(path));
  ASSERT_FALSE(pcm.empty());
  levels l = measure(pcm.data(), pcm.size(), 44100, 2);
  EXPECT_GT(l.peak, midi ? 0.1 : 0.5);
  EXPECT_FALSE(l.clipped);
  if (midi) {
    EXPECT_GT(l.seconds, 60.0);
  } else {
    EXPECT_GT(l.seconds, 10.0);
    // Looping restarts the file: sound must run right up to its end and start at once, no gap.
    EXPECT_GT(l.head, 0.02);
    EXPECT_GT(l.tail, 0.02);
  }
}

INSTANTIATE_TEST_SUITE_P(every_piece, music_piece, testing::ValuesIn(core::every_music_path()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;  // "Music/1.mp3" -> "Music_1_mp3"
                           for (char& c : name)
                             if (c == '/' || c == '.') c = '_';
                           return name;
                         });

TEST_F(audio_files, the_sound_and_music_folders_hold_the_catalogue_and_nothing_else) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  std::set<std::string> written;
  for (const char* folder : {"Sound", "Music"})
    for (const auto& entry : fs::recursive_directory_iterator(runs_->run("run1") / folder))
      if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), runs_->run("run1")).string());
  std::set<std::string> catalogue;
  for (const std::string& path : core::every_sound_path()) catalogue.insert(path);
  for (const std::string& path : core::every_music_path()) catalogue.insert(path);
  EXPECT_EQ(written, catalogue);
}

TEST_F(audio_files, two_runs_write_the_same_bytes) {
  ASSERT_EQ(exit_codes_["run1"], 0);
  ASSERT_EQ(exit_codes_["run2"], 0);
  for (const char* folder : {"Sound", "Music"}) {
    SCOPED_TRACE(folder);
    const auto first = test_support::read_tree(runs_->run("run1") / folder);
    const auto second = test_support::read_tree(runs_->run("run2") / folder);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
      auto other = second.find(name);
      ASSERT_NE(other, second.end()) << name;
      EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
  }
}

}  // namespace
