// Music streams and sound effects on SDL's audio device.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/regular_file.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/stderr_capture.h"
#include "platform/sdl/trace.h"

namespace platform {

namespace {

constexpr int sound_channel = 0;
// The game's sounds last a few seconds at most; a larger file is not one of them.
constexpr size_t largest_sound = 16 << 20;
// Nor is a sound that takes more than this once converted to the device's format: about 12 s of CD
// sound, four times the longest the game has. SDL_mixer converts a sound whole when it is first
// played, on the game's thread, and a file within the size above can grow ninety-fold.
constexpr uint64_t largest_converted_sound = 2 << 20;

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The bytes a WAV file's sound takes in the device's format, from the file's head: its format
// chunk's rate, channels and bits per sample and the samples its data chunk holds, as far as the
// file's `size` goes. Compressed samples count as their bits per sample say, which is never less than
// they decode to. None when the head lacks either chunk or gives no rate, channels or sample size.
std::optional<uint64_t> converted_bytes(const std::vector<uint8_t>& head, uint64_t size,
                                        const pcm_format& device) {
  uint32_t rate = 0, channels = 0, bits = 0;
  for (uint64_t at = 12; at + 8 <= head.size();) {
    const uint32_t length = le32(&head[at + 4]);
    const uint64_t body = at + 8;
    if (std::memcmp(&head[at], "fmt ", 4) == 0 && length >= 16 && body + 16 <= head.size()) {
      channels = le16(&head[body + 2]);
      rate = le32(&head[body + 4]);
      bits = le16(&head[body + 14]);
    } else if (std::memcmp(&head[at], "data", 4) == 0) {
      if (rate == 0 || channels == 0 || bits == 0 || body > size) return std::nullopt;
      const uint64_t frames = std::min<uint64_t>(length, size - body) * 8 / (uint64_t{bits} * channels);
      // Rounded up, as the converter's output is.
      return (frames * static_cast<uint64_t>(device.rate) + rate - 1) / rate *
             static_cast<uint64_t>(device.frame_bytes());
    }
    at = body + length + (length & 1);  // chunks are padded to even lengths
  }
  return std::nullopt;
}

// SDL chooses its sample converters and reads the CPU's features the first time anything in the
// process converts, without a lock: when two tracks' threads make that first conversion at once, one
// can be left with no converter. So the first conversion is made here, on the thread that opens the
// audio, before any track's thread exists.
void make_first_conversion(const pcm_format& device) {
  const int rate = device.rate == 22050 ? 11025 : 22050;  // a change of format, channels and rate
  SDL_AudioStream* convert =
      SDL_NewAudioStream(AUDIO_S8, 1, rate, device.format, static_cast<Uint8>(device.channels), device.rate);
  if (convert == nullptr) return;
  const int8_t silence[256] = {};
  uint8_t out[4096];
  if (SDL_AudioStreamPut(convert, silence, sizeof silence) == 0 && SDL_AudioStreamFlush(convert) == 0)
    while (SDL_AudioStreamGet(convert, out, sizeof out) > 0) {
    }
  SDL_FreeAudioStream(convert);
}

// Sound effects are small WAV files, read whole into memory. Each is opened once, without blocking,
// and checked and read on that one descriptor, so a FIFO or a device put in its place can neither
// block the game nor be read. Anything but WAV stays silent without reaching SDL_mixer, which leaks
// its reader on a damaged MIDI file; so does a sound too large once converted, known from the file's
// head before the rest is read.
Mix_Chunk* load_wav(const std::string& path, const pcm_format& device) {
  const file_handle file(path);
  struct stat st {};
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || st.st_size < 12 ||
      static_cast<uint64_t>(st.st_size) > largest_sound)
    return nullptr;
  std::vector<uint8_t> head(std::min<size_t>(static_cast<size_t>(st.st_size), 64 << 10));
  const ssize_t got = ::pread(file.fd(), head.data(), head.size(), 0);
  head.resize(got > 0 ? static_cast<size_t>(got) : 0);
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
      std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return nullptr;
  const std::optional<uint64_t> converted = converted_bytes(head, static_cast<uint64_t>(st.st_size), device);
  if (!converted || *converted > largest_converted_sound) return nullptr;
  const std::vector<uint8_t> bytes = read_whole_file(file.fd(), largest_sound);
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

}  // namespace

sdl_audio::sdl_audio(music_decoder_opener opener) : opener_(std::move(opener)) {
  // SDL's drivers write what they tried to the standard error, ALSA a line for each step of its
  // configuration it could not take, before the game knows whether it has sound; the game says that
  // in one line of its own, from `failure`, and their text goes to the trace.
  trace::held_back(capture_stderr([this] { open_device(); }));
}

void sdl_audio::open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = std::string("the audio could not start: ") + SDL_GetError();
    return;
  }
  subsystem_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    failure_ = std::string("no audio device could be opened: ") + Mix_GetError();
    return;
  }
  open_ = true;
  Uint16 format = 0;
  Mix_QuerySpec(&device_.rate, &format, &device_.channels);
  device_.format = format;
  make_first_conversion(device_);
  Mix_AllocateChannels(1);
  Mix_SetPostMix(&sdl_audio::mix_music, this);
}

sdl_audio::~sdl_audio() {
  if (open_) {
    // Neither the callback nor a channel touches a stream or a chunk after these return.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, stream] : music_) stream->stop();
    music_.clear();
    retired_.clear();
    for (auto& [path, chunk] : sounds_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void sdl_audio::mix_music(void* self, uint8_t* stream, int bytes) {
  auto& audio = *static_cast<sdl_audio*>(self);
  std::lock_guard lock(audio.mixing_lock_);
  for (music_stream* s : audio.mixing_) s->mix_into(stream, static_cast<size_t>(bytes));
}

void sdl_audio::retire(std::unique_ptr<music_stream> stream) {
  {
    std::lock_guard lock(mixing_lock_);
    std::erase(mixing_, stream.get());
  }
  stream->stop();
  retired_.push_back(std::move(stream));
  std::erase_if(retired_, [](const auto& s) { return s->finished(); });
}

void sdl_audio::play_music(const std::string& path) {
  const trace::music_call traced(path);
  if (!open_) return;
  if (auto it = music_.find(path); it != music_.end()) {
    // Still starting or playing: it goes on where it is. Undecodable: it stays silent until closed.
    if (!it->second->ended() || it->second->undecodable()) return;
    // Played to its end: from the beginning again.
    retire(std::move(it->second));
    music_.erase(it);
  }
  if (!is_regular_file(path)) return;
  auto stream = std::make_unique<music_stream>(path, opener_, device_);
  {
    std::lock_guard lock(mixing_lock_);
    mixing_.push_back(stream.get());
  }
  music_.emplace(path, std::move(stream));
}

void sdl_audio::close_music(const std::string& path) {
  auto it = music_.find(path);
  if (it == music_.end()) return;
  retire(std::move(it->second));
  music_.erase(it);
}

double sdl_audio::music_position(const std::string& path) {
  auto it = music_.find(path);
  const int bytes_per_second = device_.rate * device_.frame_bytes();
  if (it == music_.end() || it->second->ended() || bytes_per_second <= 0) return 0.0;
  return static_cast<double>(it->second->bytes_mixed()) / bytes_per_second;
}

void sdl_audio::play_sound(const std::string& path) {
  trace::sound(path);
  if (!open_) return;
  Mix_Chunk*& chunk = sounds_[path];
  if (chunk == nullptr) chunk = load_wav(path, device_);
  if (chunk != nullptr) Mix_PlayChannel(sound_channel, chunk, 0);
}

}  // namespace platform
