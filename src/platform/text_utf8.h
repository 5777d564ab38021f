// Stepping through UTF-8 text one character at a time, for measuring, breaking and drawing it.
#pragma once

#include <cstddef>

namespace platform {

// Bytes in the character that `lead` starts: 1 for ASCII, and 1 for a byte that starts no
// character, so that a broken byte stands for itself.
constexpr size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace platform
