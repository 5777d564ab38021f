// Music streams and sound effects on SDL's audio device.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/trace.h"

namespace platform {

namespace {

constexpr int sound_channel = 0;
// The game's sounds last a few seconds at most; a larger file is not one of them.
constexpr size_t largest_sound = 16 << 20;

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
// its reader on a damaged MIDI file.
Mix_Chunk* load_wav(const std::string& path) {
  const std::vector<uint8_t> bytes = read_regular_file(path, largest_sound);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return nullptr;
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

}  // namespace

sdl_audio::sdl_audio(music_decoder_opener opener) : opener_(std::move(opener)) {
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
  if (chunk == nullptr) chunk = load_wav(path);
  if (chunk != nullptr) Mix_PlayChannel(sound_channel, chunk, 0);
}

}  // namespace platform
