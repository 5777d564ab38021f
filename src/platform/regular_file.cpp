// Opening a game file only when it is a regular file.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int open_regular_file(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, so fstat gets to reject
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool is_regular_file(const std::string& path) {
  const int fd = open_regular_file(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::vector<uint8_t> read_whole_file(int fd, size_t limit) {
  struct stat st {};
  // The size is signed, so zero and below go before the cast; exactly limit bytes still passes.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0 || static_cast<uint64_t>(st.st_size) > limit) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // Drops the zero-filled tail when reading began past the file's start, or stopped early.
  bytes.resize(got);
  return bytes;
}

std::vector<uint8_t> read_regular_file(const std::string& path, size_t limit) {
  const int fd = open_regular_file(path);
  if (fd < 0) return {};
  std::vector<uint8_t> bytes = read_whole_file(fd, limit);
  ::close(fd);
  return bytes;
}

void file_handle::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second close, such as the destructor's after an explicit one, do nothing.
  fd_ = -1;
}

size_t file_handle::read_some(uint8_t* out, size_t bytes) const {
  size_t got = 0;
  // One read may bring less than asked: with 12 wanted and 5 received, the next asks for 7.
  while (got < bytes) {
    const ssize_t n = ::read(fd_, out + got, bytes - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace platform
