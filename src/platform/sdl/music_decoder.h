// Decoders that turn a music file into PCM a piece at a time, so a track never sits in memory whole
// and its first sound needs only its first piece. Run on a track's own thread, never the game's.
#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct pcm_format {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 2;
  int rate = 44100;
  int frame_bytes() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8); }
};

class music_decoder {
 public:
  virtual ~music_decoder() = default;
  // The PCM that read gives; fixed for the decoder's life.
  virtual const pcm_format& format() const = 0;
  // Fills up to `bytes` bytes of whole frames and says how many; 0 means the track has ended. A read
  // costs a bounded time whatever the file holds, as the track's thread looks for a stop between reads.
  virtual size_t read(uint8_t* out, size_t bytes) = 0;
};

// Opens a decoder for `path` (MP3, MIDI or WAV, told apart by their first bytes), or none when the
// file is missing, not a regular file or cannot be decoded. MIDI is synthesised at `device`'s rate.
std::unique_ptr<music_decoder> open_music_decoder(const std::string& path, const pcm_format& device);

// The soundfonts MIDI is synthesised with, in the order tried: those SDL_SOUNDFONTS lists (split at
// ':' or ';'), then the ones Debian installs.
std::vector<std::string> soundfont_paths();

using music_decoder_opener =
    std::function<std::unique_ptr<music_decoder>(const std::string& path, const pcm_format& device)>;

}  // namespace platform
