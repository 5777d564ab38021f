// Opening the game's files only when they are regular files: a FIFO, a device or a folder in place
// of an asset would block the program in open() or read() for ever, so it counts as missing.
#pragma once

#include <string>

namespace platform {

// A read-only descriptor of `path` (close-on-exec), or -1 when it is missing or not a regular file.
// It is opened without blocking and checked on the descriptor itself, so nothing can swap it between
// the check and the read.
int open_regular_file(const std::string& path);
// Whether `path` names a regular file (following links), checked the same way without blocking.
bool is_regular_file(const std::string& path);

}  // namespace platform
