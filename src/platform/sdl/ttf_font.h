// The game's typeface: a fixed-pitch Japanese gothic, bold, rasterised with SDL_ttf.
#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/text.h"

namespace platform {

struct font_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ttf_font final : public font {
 public:
  // Opens the first of the usual IPAGothic paths; throws font_error naming them when none opens.
  static ttf_font open_default(int pixel_size);
  ttf_font(ttf_font&& other) noexcept;
  ttf_font& operator=(ttf_font&&) = delete;
  ~ttf_font() override;

  void draw(surface& dest, int x, int y, const std::string& text, pixel colour) const override;
  int text_width(const std::string& text) const override;
  int pixel_size() const override { return size_; }

 private:
  ttf_font(void* handle, int size, std::string path) : handle_(handle), size_(size), path_(std::move(path)) {}
  // Whether the character's glyph, as the line draws it, has no ink though the face has some.
  bool vanishes(char32_t c) const;
  void* handle_ = nullptr;
  int size_ = 0;
  std::string path_;
  // Full hinting flattens a few thin glyphs to nothing at the game's sizes (IPAGothic's underscore
  // at 16 and 19 pixels); those are drawn from the same face with light hinting, opened when first
  // needed, and what was found for each character is kept.
  mutable void* light_handle_ = nullptr;
  mutable std::unordered_map<char32_t, bool> vanishing_;
};

// The default font paths, in the order tried.
const char* const* default_font_paths();

}  // namespace platform
