// Music and sound effects through SDL_mixer. Several music files may sound at once (a fanfare over
// the field music) and each reports its own position, which one mixer music stream cannot do, so
// every open music path gets a player of its own: the whole file decoded into a chunk on a channel
// of its own, its position counted from the samples mixed. Sound effects share one channel, so a
// new one cuts the old.
#pragma once

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

class sdl_audio {
 public:
  // Never throws: without an audio device the game runs silent and `failure` says why.
  sdl_audio();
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
  struct player;
  void start(player& p);
  int free_channel() const;

  bool open_ = false;
  bool subsystem_ = false;
  std::string failure_;
  int bytes_per_second_ = 0;
  std::map<std::string, std::unique_ptr<player>> music_;
  std::map<std::string, Mix_Chunk*> sounds_;
};

}  // namespace platform
