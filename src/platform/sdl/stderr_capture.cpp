// Capturing the standard error into a temporary file for the length of one call.
#include "platform/sdl/stderr_capture.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

std::string capture_stderr(const std::function<void()>& call) {
  // Text already waiting in stderr's buffer goes out to the real standard error first; otherwise
  // it would land in the file and be returned as the call's own.
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  const int saved = sink != nullptr ? ::dup(STDERR_FILENO) : -1;
  if (saved < 0 || ::dup2(::fileno(sink), STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    if (sink != nullptr) std::fclose(sink);
    call();
    return {};
  }
  // The flush comes first, while the descriptor still points at the file, so buffered text is
  // captured too.
  const auto restore = [saved] {
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  };
  try {
    call();
  } catch (...) {
    restore();
    std::fclose(sink);
    throw;
  }
  restore();
  std::string text;
  // The duplicated descriptor shares the file's offset, which the writes left at the end.
  std::rewind(sink);
  char piece[4096];
  for (size_t n; (n = std::fread(piece, 1, sizeof piece, sink)) > 0;) text.append(piece, n);
  std::fclose(sink);
  return text;
}

}  // namespace platform
