// The music streams and the sound channel on SDL's dummy audio device, which plays in real time
// without a sound card.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/regular_file.h"
#include "platform/sdl/stderr_capture.h"

namespace {

namespace fs = std::filesystem;

// A WAV file's header for `data_bytes` bytes of samples of the given rate, channels and size.
std::string wav_header(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t data_bytes) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
  };
  const uint16_t frame = static_cast<uint16_t>(channels * bits / 8);
  out += "RIFF";
  u32(36 + data_bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * frame);
  u16(frame);
  u16(bits);
  out += "data";
  u32(data_bytes);
  return out;
}

// A 22050 Hz mono tone of the given length as a WAV file.
std::string tone_wav(double seconds) {
  const uint32_t frames = static_cast<uint32_t>(seconds * 22050);
  std::string out = wav_header(22050, 1, 16, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1)));
    out += static_cast<char>(sample);
    out += static_cast<char>(sample >> 8);
  }
  return out;
}

// A WAV file of the given rate, channels and sample size holding `data_bytes` bytes of samples.
std::string wav_file(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t data_bytes) {
  std::string out = wav_header(rate, channels, bits, data_bytes);
  for (uint32_t i = 0; i < data_bytes; ++i) out += static_cast<char>(128 + 60 * ((i / 8) % 2));
  return out;
}

// A one-track MIDI file whose events all fall on its first tick.
std::string midi_at_tick_0(const std::string& events) {
  std::string track = events + std::string("\0\xFF\x2F\0", 4);  // the track's end
  std::string out("MThd\0\0\0\6\0\0\0\1\0\x60MTrk", 18);
  for (int i = 3; i >= 0; --i) out += static_cast<char>(track.size() >> (8 * i));
  return out + track;
}

// 131,072 starts and ends of one note, all on the first tick: a megabyte.
std::string note_flood() {
  std::string pair("\0\x90\x3C\x64\0\x80\x3C\0", 8);
  std::string events;
  for (int i = 0; i < 131072; ++i) events += pair;
  return midi_at_tick_0(events);
}

// The standard error (the descriptor) taken through a pipe: how many lines reached it and the
// first few kilobytes. A fault may write gigabytes, so nothing more is kept.
class stderr_tap {
 public:
  stderr_tap() {
    std::fflush(stderr);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    reader_ = std::thread([this, from = ends[0]] {
      char piece[65536];
      for (ssize_t n; (n = ::read(from, piece, sizeof piece)) > 0;) {
        lines_ += static_cast<size_t>(std::count(piece, piece + n, '\n'));
        if (kept_.size() < 8192) kept_.append(piece, static_cast<size_t>(n));
      }
      ::close(from);
    });
  }
  ~stderr_tap() { finish(); }
  stderr_tap(const stderr_tap&) = delete;
  stderr_tap& operator=(const stderr_tap&) = delete;

  // Puts the standard error back; afterwards `lines` and `text` are final.
  void finish() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);  // closes the pipe's last writing end
    ::close(saved_);
    saved_ = -1;
    reader_.join();
  }
  size_t lines() const { return lines_; }
  const std::string& text() const { return kept_; }

 private:
  int saved_ = -1;
  std::thread reader_;
  size_t lines_ = 0;
  std::string kept_;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A folder of its own for the test's files, removed afterwards; the working directory stays.
class temp_folder {
 public:
  temp_folder() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("quillomar-audio-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_ / "Music");
    fs::create_directories(dir_ / "Sound");
  }
  ~temp_folder() { remove(); }
  void remove() const {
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

  // Two tracks sound at once; play on a playing track leaves it where it is. Each track is waited
  // for until it has started, since a track whose thread has not yet run reads 0 as an ended one
  // does; the short one starts last, so the long one is still playing when it ends.
  audio.play_music(longer);
  ASSERT_TRUE(eventually([&] { return audio.music_position(longer) >= 0.2; }));
  audio.play_music(shorter);
  ASSERT_TRUE(eventually([&] { return audio.music_position(shorter) > 0.0; }));
  EXPECT_GE(audio.music_position(longer), 0.2);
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
      dir_.write("Music/truncated.mid", std::string("MThd\0\0\0\6", 8)),  // a header's head only
      dir_.write("Music/empty.mp3", ""),
      dir_.path("Music"),
  };
  // None of them gets a decoder, so none sounds even for a moment and then ends (which would
  // start it again at every play).
  for (const std::string& path : paths) EXPECT_EQ(platform::open_music_decoder(path, {}), nullptr) << path;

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

// A decoder whose PCM SDL has no converter for.
struct unconvertible_decoder final : platform::music_decoder {
  platform::pcm_format pcm{AUDIO_S16SYS, 9, 44100};  // more channels than SDL converts
  const platform::pcm_format& format() const override { return pcm; }
  size_t read(uint8_t*, size_t) override { return 0; }
};

TEST_F(sdl_audio, a_track_left_without_a_converter_is_tried_again_at_the_next_play) {
  const std::string track = dir_.write("Music/tone.wav", tone_wav(4.0));
  std::atomic<int> opened{0};
  platform::sdl_audio audio(
      [&](const std::string& path,
          const platform::pcm_format& device) -> std::unique_ptr<platform::music_decoder> {
        if (opened++ == 0) return std::make_unique<unconvertible_decoder>();
        return platform::open_music_decoder(path, device);
      });
  ASSERT_TRUE(audio.available()) << audio.failure();
  // Played at every step, as the game keeps its music alive.
  ASSERT_TRUE(eventually([&] {
    audio.play_music(track);
    return audio.music_position(track) > 0.0;
  }));
  EXPECT_EQ(opened.load(), 2);
}

// Plays every path at once on a new audio whose tracks' threads wait for each other, spinning so
// that none lags, and then make their first conversions together. Says how many never sounded.
int tracks_that_stay_silent(const std::vector<std::string>& paths) {
  std::atomic<size_t> arrived{0};
  platform::sdl_audio audio([&](const std::string& path, const platform::pcm_format& device) {
    auto decoder = platform::open_music_decoder(path, device);
    ++arrived;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (arrived.load() < paths.size() && std::chrono::steady_clock::now() < limit) {
    }
    return decoder;
  });
  if (!audio.available()) std::fprintf(stderr, "%s\n", audio.failure().c_str());
  for (const std::string& path : paths) audio.play_music(path);
  std::vector<bool> sounded(paths.size());
  (void)eventually([&] {
    for (size_t i = 0; i < paths.size(); ++i)
      if (audio.music_position(paths[i]) > 0.0) sounded[i] = true;
    return std::find(sounded.begin(), sounded.end(), false) == sounded.end();
  });
  return static_cast<int>(std::count(sounded.begin(), sounded.end(), false));
}

TEST_F(sdl_audio, tracks_that_make_the_first_conversion_together_all_sound) {
  // SDL readies its converters without a lock at the first conversion in a process, so this runs
  // in a process of its own, started afresh: in it nothing has converted before the audio opens.
  // Several processes, since a race that is there is not lost in every one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<std::string> paths;
  for (int i = 0; i < 8; ++i)
    paths.push_back(dir_.write("Music/" + std::to_string(i) + ".wav", tone_wav(5.0)));
  for (int process = 0; process < 4; ++process) {
    EXPECT_EXIT(
        {
          const int silent = tracks_that_stay_silent(paths);
          std::fprintf(stderr, "%d of %zu tracks stayed silent\n", silent, paths.size());
          dir_.remove();
          std::_Exit(silent == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST_F(sdl_audio, a_fifo_swapped_in_for_a_sound_never_blocks_the_game) {
  // The sound's name flips between a damaged WAV file and a FIFO as fast as they can be swapped, so
  // a sound opened once to be checked and again by name to be read finds the FIFO sooner or later.
  // The damaged file never loads, so every play opens the name again.
  std::string damaged = tone_wav(0.1);
  damaged.replace(12, 4, "junk");
  const std::string sound = dir_.write("Sound/sound.wav", damaged);
  const std::string spare = dir_.path("Sound/spare");
  ASSERT_EQ(mkfifo(spare.c_str(), 0600), 0);
  platform::sdl_audio audio;
  ASSERT_TRUE(audio.available()) << audio.failure();

  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    while (!stop.load() && renameat2(AT_FDCWD, sound.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) == 0)
      ++swaps;
  });
  // The plays go on until the swapper has been scheduled enough to have swapped many times under
  // them, however late that is; the time limit only ends a run on a machine that never schedules it.
  auto plays = std::async(std::launch::async, [&] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0;
         (i < 5000 || swaps.load() < 1000) && !stop.load() && std::chrono::steady_clock::now() < limit; ++i)
      audio.play_sound(sound);
    SDL_TLSCleanup();  // the game plays sounds on its own thread; this one is not SDL's
  });
  // Unblocked, the plays end by themselves within their time limit; this one only keeps a blocked
  // build from hanging.
  const bool returned = plays.wait_for(std::chrono::seconds(40)) == std::future_status::ready;
  stop.store(true);
  swapper.join();
  if (!returned) {
    // Lets the blocked open through: a writer comes and goes, and its read sees the end.
    for (const std::string& path : {sound, spare}) {
      const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }
  plays.wait();
  EXPECT_TRUE(returned) << "a play of the sound blocked on the FIFO";
  EXPECT_GE(swaps.load(), 1000) << "the swapping thread was hardly scheduled in 20 s";

  // A FIFO where a sound should be is silent; a sound where one should be plays.
  const std::string fifo = dir_.path("Sound/fifo.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  audio.play_sound(fifo);
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Long enough that a starved test thread still finds it playing.
  audio.play_sound(dir_.write("Sound/tone.wav", tone_wav(10.0)));
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// SDL's allocations in the process, through functions that record the largest asked for and refuse
// any over a limit, so that a conversion of gigabytes is seen without being made.
std::atomic<size_t> largest_sdl_request{0};

bool granted(size_t bytes) {
  size_t seen = largest_sdl_request.load();
  while (bytes > seen && !largest_sdl_request.compare_exchange_weak(seen, bytes)) {
  }
  return bytes <= (64 << 20);
}

void count_sdl_allocations() {
  SDL_SetMemoryFunctions([](size_t n) { return granted(n) ? std::malloc(n) : nullptr; },
                         [](size_t count, size_t size) {
                           const bool fits = size == 0 || count <= SIZE_MAX / size;
                           return fits && granted(count * size) ? std::calloc(count, size) : nullptr;
                         },
                         [](void* p, size_t n) { return granted(n) ? std::realloc(p, n) : nullptr; },
                         [](void* p) { std::free(p); });
}

// Plays two sounds that would take gigabytes once converted, and one as long as the game's longest;
// 0 when only the last sounded and SDL never allocated as much as the first file holds.
int refuses_sounds_too_large(const temp_folder& dir) {
  count_sdl_allocations();
  // 16 MB of 8-bit mono at 2000 Hz, ninety times that at the device's 44.1 kHz 16-bit stereo; and
  // 4 KB at 1 Hz, over an hour.
  const std::string refused[] = {dir.write("Sound/large.wav", wav_file(2000, 1, 8, (16 << 20) - 44)),
                                 dir.write("Sound/slow.wav", wav_file(1, 1, 8, 4096))};
  const std::string tone = dir.write("Sound/tone.wav", tone_wav(3.1));
  int sounded = 0;
  bool tone_plays = false;
  {
    platform::sdl_audio audio;
    for (const std::string& path : refused) {
      audio.play_sound(path);
      sounded += Mix_Playing(-1);
    }
    audio.play_sound(tone);
    tone_plays = Mix_Playing(-1) == 1;
  }
  const size_t largest = largest_sdl_request.load();
  std::fprintf(stderr, "%d of the refused sounds played, the tone %s, SDL's largest allocation %zu bytes\n",
               sounded, tone_plays ? "played" : "did not", largest);
  return sounded == 0 && tone_plays && largest < (16 << 20) ? 0 : 1;
}

// Runs `check` in a process of its own, started afresh, and expects it to return 0.
void expect_alone_in_a_process(temp_folder& dir, int (*check)(const temp_folder&)) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int code = check(dir);
        dir.remove();
        std::_Exit(code);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(sdl_audio, sounds_too_large_once_converted_are_silent_and_never_converted) {
  // The largest request is the process's own, so it is measured in a process of its own.
  expect_alone_in_a_process(dir_, refuses_sounds_too_large);
}

// Opens the audio on ALSA configured with nothing, which finds no device on any machine and says so;
// 0 when the failure is known, nothing reached the standard error and ALSA's text is in the trace.
int keeps_the_drivers_text_off_the_terminal(const temp_folder& dir) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", dir.write("alsa.conf", "").c_str(), 1);
  setenv("QUILLOMAR_TRACE", dir.path("trace").c_str(), 1);
  std::string failure;
  const std::string printed = platform::capture_stderr([&failure] {
    platform::sdl_audio audio;
    if (!audio.available()) failure = audio.failure();
  });
  std::ifstream in(dir.path("trace"));
  const std::string traced{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::fprintf(stderr, "failure: %s\nprinted:\n%s\ntraced:\n%s\n", failure.c_str(), printed.c_str(),
               traced.c_str());
  const bool in_trace = traced.find(" stderr ALSA lib ") != std::string::npos;
  return !failure.empty() && printed.empty() && in_trace ? 0 : 1;
}

TEST_F(sdl_audio, a_missing_device_leaves_the_drivers_text_in_the_trace_not_on_the_terminal) {
  // The trace's file is chosen once a process.
  expect_alone_in_a_process(dir_, keeps_the_drivers_text_off_the_terminal);
}

TEST_F(sdl_audio, a_flood_of_notes_on_one_tick_stops_at_once_and_the_synthesiser_says_one_line_a_file) {
  const std::vector<std::string> fonts = platform::soundfont_paths();
  if (std::none_of(fonts.begin(), fonts.end(), platform::is_regular_file))
    GTEST_SKIP() << "no General MIDI soundfont is installed (package fluid-soundfont-gm or "
                    "timgm6mb-soundfont, or a path in SDL_SOUNDFONTS)";
  const std::string flood = dir_.write("Music/flood.mid", note_flood());
  // An event the synthesiser reports as an error each time it reads the file.
  const std::string damaged = dir_.write("Music/damaged.mid", midi_at_tick_0(std::string("\0\xF4", 2)));
  stderr_tap terminal;
  std::atomic<int> opened{0};
  const auto opener = [&](const std::string& path, const platform::pcm_format& device) {
    ++opened;
    return platform::open_music_decoder(path, device);
  };

  // The program ends while the flood's first block, the whole of it, is being synthesised.
  std::optional<platform::sdl_audio> audio(std::in_place, opener);
  ASSERT_TRUE(audio->available()) << audio->failure();
  audio->play_music(flood);
  ASSERT_TRUE(eventually([&] { return opened.load() == 1; }));
  auto start = std::chrono::steady_clock::now();
  audio.reset();
  EXPECT_LT(seconds_since(start), 1.0) << "the end of the program waited for the flood";

  // Closed while it sounds, with its held notes still coming.
  audio.emplace(opener);
  audio->play_music(flood);
  ASSERT_TRUE(eventually([&] { return audio->music_position(flood) > 0.0; }));
  start = std::chrono::steady_clock::now();
  audio->close_music(flood);
  audio.reset();
  EXPECT_LT(seconds_since(start), 1.0) << "the end of the track waited for the flood";

  // The damaged file is read at every play after a close, and reported once.
  audio.emplace(opener);
  for (int play = 0; play < 2; ++play) {
    audio->play_music(damaged);
    ASSERT_TRUE(eventually([&] { return opened.load() == 3 + play; }));
    audio->close_music(damaged);
  }
  audio.reset();
  terminal.finish();
  const std::string& text = terminal.text();
  EXPECT_EQ(terminal.lines(), 1u) << text.substr(0, 2000);
  EXPECT_NE(text.find("Music/damaged.mid"), std::string::npos) << text.substr(0, 2000);
}

}  // namespace
