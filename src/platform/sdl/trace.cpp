// The opt-in trace of presents, music calls and sounds (QUILLOMAR_TRACE).
#include "platform/sdl/trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::trace {

namespace {

// Opened at the first event and kept for the program's life; the stream's own lock keeps lines
// whole if a second thread ever traces too.
std::FILE* trace_file() {
  static std::FILE* const file = [] {
    const char* path = std::getenv("QUILLOMAR_TRACE");
    return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

double ms_of(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Each line is flushed at once, so a run that is killed still leaves every event before it.
template <class... args>
void line(const char* format, args... values) {
  std::FILE* file = trace_file();
  std::fprintf(file, format, values...);
  std::fflush(file);
}

}  // namespace

bool enabled() {
  return trace_file() != nullptr;
}

void present(int window) {
  if (enabled()) line("%.3f present %d\n", ms_of(std::chrono::steady_clock::now()), window);
}

void sound(const std::string& path) {
  if (enabled()) line("%.3f sound %s\n", ms_of(std::chrono::steady_clock::now()), path.c_str());
}

void held_back(const std::string& text) {
  if (!enabled()) return;
  const double now = ms_of(std::chrono::steady_clock::now());
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    line("%.3f stderr %.*s\n", now, static_cast<int>(end - at), text.data() + at);
    at = end + 1;
  }
}

music_call::music_call(const std::string& path) {
  if (!enabled()) return;
  path_ = &path;
  start_ = std::chrono::steady_clock::now();
}

music_call::~music_call() {
  if (path_ == nullptr) return;
  const auto end = std::chrono::steady_clock::now();
  line("%.3f music %s %.3f\n", ms_of(end), path_->c_str(),
       std::chrono::duration<double, std::milli>(end - start_).count());
}

}  // namespace platform::trace
