// One playing of one music file: its decoding thread and the ring the audio callback mixes from.
#include "platform/sdl/music_stream.h"

#include <SDL_audio.h>
#include <SDL_thread.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

constexpr size_t piece_bytes = 16384;  // one decoding step, in the device's format

}  // namespace

music_stream::music_stream(std::string path, const music_decoder_opener& opener, const pcm_format& device)
    : device_(device) {
  const size_t frame = static_cast<size_t>(device.frame_bytes());
  ring_.resize(static_cast<size_t>(device.rate) * frame);  // one second
  try {
    thread_ = std::thread(&music_stream::decode, this, std::move(path), opener);
  } catch (const std::system_error&) {
    // No thread to be had: the track stays silent, as an undecodable one does.
    undecodable_.store(true);
    decoded_.store(true);
    finished_.store(true);
  }
}

music_stream::~music_stream() {
  stop();
  if (thread_.joinable()) thread_.join();
}

void music_stream::stop() {
  stopping_.store(true, std::memory_order_release);
  if (wants_wake_.exchange(false)) wake_.release();
}

size_t music_stream::room() const {
  return ring_.size() - static_cast<size_t>(written_.load(std::memory_order_relaxed) -
                                            read_.load(std::memory_order_acquire));
}

bool music_stream::wait_for_room() {
  // Sleeps until the callback has mixed half the ring, so a playing track wakes its thread about
  // twice a second.
  wants_wake_.store(true);
  if (room() >= ring_.size() / 2 || stopping_.load(std::memory_order_acquire)) {
    if (!wants_wake_.exchange(false)) wake_.acquire();  // someone else lowered it and released
  } else {
    wake_.acquire();
  }
  return !stopping_.load(std::memory_order_acquire);
}

void music_stream::put(const uint8_t* bytes, size_t n) {
  const uint64_t w = written_.load(std::memory_order_relaxed);
  const size_t at = static_cast<size_t>(w % ring_.size());
  const size_t first = std::min(n, ring_.size() - at);
  std::memcpy(ring_.data() + at, bytes, first);
  std::memcpy(ring_.data(), bytes + first, n - first);
  written_.store(w + n, std::memory_order_release);
}

void music_stream::decode(const std::string& path, const music_decoder_opener& opener) {
  std::unique_ptr<music_decoder> decoder = opener(path, device_);
  SDL_AudioStream* convert = nullptr;
  if (decoder == nullptr) {
    undecodable_.store(true, std::memory_order_release);
  } else {
    // Without a converter the track ends silent; that is SDL's failure, not the file's, so it is not
    // marked undecodable and the next play tries again.
    const pcm_format& from = decoder->format();
    convert = SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.rate, device_.format,
                                 static_cast<Uint8>(device_.channels), device_.rate);
  }

  const size_t frame = static_cast<size_t>(device_.frame_bytes());
  std::vector<uint8_t> piece(piece_bytes);
  bool file_done = convert == nullptr;
  while (convert != nullptr && !stopping_.load(std::memory_order_acquire)) {
    const size_t room_now = room() / frame * frame;
    if (room_now < frame) {
      if (!wait_for_room()) break;
      continue;
    }
    if (SDL_AudioStreamAvailable(convert) == 0) {
      if (file_done) break;
      const size_t n = decoder->read(piece.data(), piece.size());
      if (n == 0 || SDL_AudioStreamPut(convert, piece.data(), static_cast<int>(n)) != 0) {
        file_done = true;
        SDL_AudioStreamFlush(convert);
      }
      continue;
    }
    const int got = SDL_AudioStreamGet(convert, piece.data(),
                                       static_cast<int>(std::min(room_now, piece.size() / frame * frame)));
    if (got <= 0) break;
    put(piece.data(), static_cast<size_t>(got) / frame * frame);
  }
  if (convert != nullptr) SDL_FreeAudioStream(convert);
  decoder.reset();
  decoded_.store(true, std::memory_order_release);
  finished_.store(true, std::memory_order_release);
  // SDL frees its per-thread error text only for threads it made itself; without this every track
  // whose decoding met an SDL error would leave that text behind.
  SDL_TLSCleanup();
}

void music_stream::mix_into(uint8_t* stream, size_t bytes) {
  if (ended_.load(std::memory_order_relaxed)) return;
  const bool decoded = decoded_.load(std::memory_order_acquire);  // before reading how much is written
  const uint64_t w = written_.load(std::memory_order_acquire);
  const uint64_t r = read_.load(std::memory_order_relaxed);
  const size_t n = static_cast<size_t>(std::min<uint64_t>(w - r, bytes));
  const size_t at = static_cast<size_t>(r % ring_.size());
  const size_t first = std::min(n, ring_.size() - at);
  SDL_MixAudioFormat(stream, ring_.data() + at, device_.format, static_cast<Uint32>(first),
                     SDL_MIX_MAXVOLUME);
  SDL_MixAudioFormat(stream + first, ring_.data(), device_.format, static_cast<Uint32>(n - first),
                     SDL_MIX_MAXVOLUME);
  read_.store(r + n, std::memory_order_release);
  if (decoded && w == r + n) ended_.store(true, std::memory_order_release);
  if (ring_.size() - (w - r - n) >= ring_.size() / 2 && wants_wake_.exchange(false)) wake_.release();
}

}  // namespace platform
