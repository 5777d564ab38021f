// The game's one typeface: a fixed-pitch Japanese gothic, bold, rasterised with SDL_ttf.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/surface.h"

namespace platform {

struct font_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class font {
 public:
  // Opens the first of the usual IPAGothic paths; throws font_error naming them when none opens.
  static font open_default(int pixel_size);
  font(font&& other) noexcept;
  font& operator=(font&&) = delete;
  ~font();

  // Draws one line of UTF-8 text with its top left at (x, y), blending over what is there.
  void draw(surface& dest, int x, int y, const std::string& text, pixel colour) const;
  // Width in pixels of one line of UTF-8 text, for centring it.
  int text_width(const std::string& text) const;
  int pixel_size() const { return size_; }

 private:
  font(void* handle, int size) : handle_(handle), size_(size) {}
  void* handle_ = nullptr;
  int size_ = 0;
};

// The default font paths, in the order tried.
const char* const* default_font_paths();

}  // namespace platform
