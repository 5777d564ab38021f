// One playing of one music file: a thread of its own decodes the file a piece at a time into a ring
// of about a second of the device's PCM, and the audio callback mixes from the ring. Starting it
// costs the game's thread only the thread's start; the position counts the bytes mixed, so it reads
// 0 until the first piece sounds.
#pragma once

#include <atomic>
#include <cstdint>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/music_decoder.h"

namespace platform {

class music_stream {
 public:
  music_stream(std::string path, const music_decoder_opener& opener, const pcm_format& device);
  // Stops the decoding and waits for its thread.
  ~music_stream();
  music_stream(const music_stream&) = delete;
  music_stream& operator=(const music_stream&) = delete;

  // Audio callback: adds what the ring holds, up to `bytes`, to the stream.
  void mix_into(uint8_t* stream, size_t bytes);

  // Bytes mixed so far.
  uint64_t bytes_mixed() const { return read_.load(std::memory_order_acquire); }
  // Every byte the file gave has been mixed (or the file could not be decoded).
  bool ended() const { return ended_.load(std::memory_order_acquire); }
  // No decoder could be opened for the file (a failure to convert its PCM is not counted).
  bool undecodable() const { return undecodable_.load(std::memory_order_acquire); }
  // Asks the thread to stop at its next piece; does not wait.
  void stop();
  // The thread has returned, so destroying this does not wait.
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  void decode(const std::string& path, const music_decoder_opener& opener);
  bool wait_for_room();
  size_t room() const;
  void put(const uint8_t* bytes, size_t n);

  pcm_format device_;
  std::vector<uint8_t> ring_;
  std::atomic<uint64_t> written_{0};  // by the decoding thread
  std::atomic<uint64_t> read_{0};     // by the audio callback
  std::atomic<bool> decoded_{false};  // set after the last write
  std::atomic<bool> ended_{false};
  std::atomic<bool> undecodable_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> finished_{false};
  // The decoding thread sleeps on `wake_` only after raising `wants_wake_`; whoever lowers the flag
  // releases it once, so the callback never blocks and no wake is lost.
  std::atomic<bool> wants_wake_{false};
  std::binary_semaphore wake_{0};
  std::thread thread_;
};

}  // namespace platform
