// An opt-in record of what the real host does and when, for scripts/bench: with QUILLOMAR_TRACE
// naming a file, every present, music play call and sound is appended to it as one line,
//   <monotonic ms> present <window>
//   <monotonic ms> music <path> <ms the call took>
//   <monotonic ms> sound <path>
//   <monotonic ms> stderr <a line a library wrote, held back from the standard error>
// with the same clock as CLOCK_MONOTONIC. Without the variable each call is one test of a flag.
#pragma once

#include <chrono>
#include <string>

namespace platform::trace {

bool enabled();
void present(int window);
void sound(const std::string& path);
// Each line of `text`; dropped without a trace.
void held_back(const std::string& text);

// Times a music play call on the game's thread, from its construction to its end.
class music_call {
 public:
  explicit music_call(const std::string& path);
  ~music_call();
  music_call(const music_call&) = delete;
  music_call& operator=(const music_call&) = delete;

 private:
  const std::string* path_ = nullptr;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform::trace
