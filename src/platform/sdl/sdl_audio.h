// Music and sound effects through SDL's audio device. Several music files may sound at once (a
// fanfare over the field music) and each reports its own position, which one mixer music stream
// cannot do, so every open music path has a stream of its own, decoded a piece at a time on its own
// thread and mixed after SDL_mixer's channels; the game's thread never waits for a decoder. Sound
// effects are small WAV chunks on one SDL_mixer channel, so a new one cuts the old.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/music_decoder.h"

struct Mix_Chunk;

namespace platform {

class music_stream;

class sdl_audio {
 public:
  // Never throws: without an audio device the game runs silent and `failure` says why. The
  // opener decodes the music files; tests put a slow one in its place.
  explicit sdl_audio(music_decoder_opener opener = open_music_decoder);
  ~sdl_audio();
  sdl_audio(const sdl_audio&) = delete;
  sdl_audio& operator=(const sdl_audio&) = delete;

  bool available() const { return open_; }
  const std::string& failure() const { return failure_; }

  // A missing or undecodable file is silent, never an error.
  void play_music(const std::string& path);
  void close_music(const std::string& path);
  double music_position(const std::string& path);
  void play_sound(const std::string& path);

 private:
  void open_device();
  static void mix_music(void* self, uint8_t* stream, int bytes);
  void retire(std::unique_ptr<music_stream> stream);

  bool open_ = false;
  bool subsystem_ = false;
  std::string failure_;
  music_decoder_opener opener_;
  pcm_format device_;
  std::map<std::string, std::unique_ptr<music_stream>> music_;
  // The streams the audio callback mixes; the lock is held only to change the list or to mix it.
  std::mutex mixing_lock_;
  std::vector<music_stream*> mixing_;
  // Closed streams whose threads are still finishing a piece; joined once they have.
  std::vector<std::unique_ptr<music_stream>> retired_;
  std::map<std::string, Mix_Chunk*> sounds_;
};

}  // namespace platform
