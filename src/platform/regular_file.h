// Opening the game's files only when they are regular files: a FIFO, a device or a folder in place
// of an asset would block the program in open() or read() for ever, so it counts as missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A read-only descriptor of `path` (close-on-exec), or -1 when it is missing or not a regular file.
// It is opened without blocking and checked on the descriptor itself, so nothing can swap it between
// the check and the read.
int open_regular_file(const std::string& path);
// Whether `path` names a regular file (following links), checked the same way without blocking.
bool is_regular_file(const std::string& path);
// The rest of the open file `fd` from where it stands, when the whole file is at most `limit` bytes;
// empty when it is empty, larger, or cannot be sized. A read that ends early gives what came.
std::vector<uint8_t> read_whole_file(int fd, size_t limit);
// The whole of `path` when it is a regular file of at most `limit` bytes, opened and read as above;
// otherwise empty.
std::vector<uint8_t> read_regular_file(const std::string& path, size_t limit);

// A descriptor of `path` opened as open_regular_file does (-1 when that fails), closed when it goes.
class file_handle {
 public:
  explicit file_handle(const std::string& path) : fd_(open_regular_file(path)) {}
  ~file_handle() { close(); }
  file_handle(const file_handle&) = delete;
  file_handle& operator=(const file_handle&) = delete;

  int fd() const { return fd_; }
  // The caller closes the descriptor from now on.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void close();
  // Reads up to `bytes` bytes from where the file stands; fewer at its end or on an error.
  size_t read_some(uint8_t* out, size_t bytes) const;

 private:
  int fd_ = -1;
};

}  // namespace platform
