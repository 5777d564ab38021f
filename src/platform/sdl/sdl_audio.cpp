#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/trace.h"

namespace platform {

namespace {

constexpr int sound_channel = 0;
constexpr int channel_count = 16;  // the sound channel and more music players than the game ever opens

// The soundfonts Debian installs for General MIDI, in the order tried.
constexpr const char* soundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

void use_debian_soundfont() {
  if (std::getenv("SDL_SOUNDFONTS") != nullptr) return;
  std::error_code ec;
  for (const char* path : soundfonts)
    if (std::filesystem::exists(path, ec)) {
      Mix_SetSoundFonts(path);
      return;
    }
}

}  // namespace

struct sdl_audio::player {
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  // Written by the mixer's thread as it mixes this channel, read by the game.
  std::atomic<uint64_t> bytes_mixed{0};

  static void count(int, void*, int len, void* self) {
    static_cast<player*>(self)->bytes_mixed.fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
  }
};

sdl_audio::sdl_audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = std::string("the audio could not start: ") + SDL_GetError();
    return;
  }
  subsystem_ = true;
  use_debian_soundfont();
  // Without this SDL_mixer decodes nothing but WAV; a missing decoder only silences its files.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    failure_ = std::string("no audio device could be opened: ") + Mix_GetError();
    return;
  }
  open_ = true;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytes_per_second_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(channel_count);
  Mix_ReserveChannels(1);
}

sdl_audio::~sdl_audio() {
  if (open_) {
    Mix_HaltChannel(-1);  // no channel or effect touches a chunk or a player after this
    for (auto& [path, p] : music_) Mix_FreeChunk(p->chunk);
    for (auto& [path, chunk] : sounds_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int sdl_audio::free_channel() const {
  for (int c = sound_channel + 1; c < channel_count; ++c) {
    bool taken = false;
    for (const auto& [path, p] : music_) taken = taken || p->channel == c;
    if (!taken) return c;
  }
  return -1;
}

void sdl_audio::start(player& p) {
  p.bytes_mixed.store(0);
  // The mixer drops a channel's effects when it stops, so the counter goes on at every start.
  Mix_RegisterEffect(p.channel, &player::count, nullptr, &p);
  if (Mix_PlayChannel(p.channel, p.chunk, 0) < 0) Mix_UnregisterAllEffects(p.channel);
}

void sdl_audio::play_music(const std::string& path) {
  const trace::music_call traced(path);
  if (!open_) return;
  if (auto it = music_.find(path); it != music_.end()) {
    // Played to its end: from the beginning again. Still playing: it goes on where it is.
    if (Mix_Playing(it->second->channel) == 0) start(*it->second);
    return;
  }
  const int channel = free_channel();
  if (channel < 0) return;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return;
  auto p = std::make_unique<player>();
  p->chunk = chunk;
  p->channel = channel;
  start(*p);
  music_.emplace(path, std::move(p));
}

void sdl_audio::close_music(const std::string& path) {
  auto it = music_.find(path);
  if (it == music_.end()) return;
  Mix_HaltChannel(it->second->channel);
  Mix_UnregisterAllEffects(it->second->channel);
  Mix_FreeChunk(it->second->chunk);
  music_.erase(it);
}

double sdl_audio::music_position(const std::string& path) {
  auto it = music_.find(path);
  if (it == music_.end() || Mix_Playing(it->second->channel) == 0 || bytes_per_second_ <= 0) return 0.0;
  return static_cast<double>(it->second->bytes_mixed.load()) / bytes_per_second_;
}

void sdl_audio::play_sound(const std::string& path) {
  trace::sound(path);
  if (!open_) return;
  Mix_Chunk*& chunk = sounds_[path];
  if (chunk == nullptr) chunk = Mix_LoadWAV(path.c_str());
  if (chunk != nullptr) Mix_PlayChannel(sound_channel, chunk, 0);
}

}  // namespace platform
