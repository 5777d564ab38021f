// The game's Japanese typeface through SDL_ttf.
#include "platform/sdl/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/text_utf8.h"

namespace platform {

namespace {

// Style and hinting are set here for both faces, so the light one differs from the normal one in
// hinting alone. The caller owns the result, which is null when the file does not open.
TTF_Font* open_face(const char* path, int pixel_size, int hinting) {
  TTF_Font* f = TTF_OpenFont(path, pixel_size);
  if (f == nullptr) return nullptr;
  TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  TTF_SetFontHinting(f, hinting);
  return f;
}

// Blends a line or a glyph that SDL_ttf drew, its top left at (x, y), in the colour asked for: its
// coverage is read once and blended over the destination in one call.
void blend(surface& dest, int x, int y, SDL_Surface* rendered, pixel colour) {
  // Takes ownership of `rendered` and frees it on each path. Null, which SDL_ttf returns when it
  // cannot render, draws nothing.
  if (rendered == nullptr) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return;
  std::vector<uint8_t> coverage(static_cast<size_t>(argb->w) * static_cast<size_t>(std::max(argb->h, 0)));
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    // Rows are found by pitch, in bytes, since a surface's rows may be padded beyond w * 4.
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(row) * argb->pitch);
    uint8_t* out = coverage.data() + static_cast<size_t>(row) * argb->w;
    // The top byte of an ARGB pixel is its alpha: 0x80FFFFFF gives a coverage of 128.
    for (int col = 0; col < argb->w; ++col) out[col] = static_cast<uint8_t>(src[col] >> 24);
  }
  SDL_UnlockSurface(argb);
  dest.blend_coverage(x, y, argb->w, coverage, colour);
  SDL_FreeSurface(argb);
}

// The pixel's own top byte is dropped and the text is opaque: 0x00336699 becomes red 0x33, green
// 0x66, blue 0x99, alpha 255.
SDL_Color sdl_colour(pixel colour) {
  return {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour), 255};
}

// Renders the glyph alone and stops at the first pixel whose alpha is not zero. A glyph that
// cannot be rendered or converted counts as having no ink.
bool has_ink(TTF_Font* f, char32_t c) {
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (argb == nullptr) return false;
  bool ink = false;
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h && !ink; ++row) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(row) * argb->pitch);
    for (int col = 0; col < argb->w && !ink; ++col) ink = (src[col] >> 24) != 0;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return ink;
}

// The next character of UTF-8 text at byte i, and i moved past it; a broken byte stands for itself.
char32_t next_character(const std::string& text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  const size_t length = utf8_length(lead);
  if (i + length > text.size()) {
    ++i;
    return lead;
  }
  // The mask keeps the lead byte's payload bits, and each later byte adds six. For E3 81 82 with
  // length 3: 0xE3 & 0x0F = 3, then (3 << 6) | 1 = 0xC1, then (0xC1 << 6) | 2 = 0x3042.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  i += length;
  return c;
}

}  // namespace

const char* const* default_font_paths() {
  static const char* const paths[] = {
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      nullptr,
  };
  return paths;
}

ttf_font ttf_font::open_default(int pixel_size) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw font_error(std::string("The text engine could not start: ") + TTF_GetError());
  std::string tried;
  for (const char* const* p = default_font_paths(); *p != nullptr; ++p) {
    if (TTF_Font* f = open_face(*p, pixel_size, TTF_HINTING_NORMAL)) return ttf_font(f, pixel_size, *p);
    tried += std::string(tried.empty() ? "" : ", ") + *p;
  }
  throw font_error("The Japanese font IPAGothic was not found (" + tried +
                   "). Install the Debian package fonts-ipafont-gothic.");
}

// The handles are taken and nulled in `other`, so its destructor closes nothing and each face is
// closed once. The remembered answers move along with the light face they rely on.
ttf_font::ttf_font(ttf_font&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      size_(other.size_),
      path_(std::move(other.path_)),
      light_handle_(std::exchange(other.light_handle_, nullptr)),
      vanishing_(std::move(other.vanishing_)) {}

ttf_font::~ttf_font() {
  // Once SDL_ttf has been shut down, its faces may no longer be closed.
  if (TTF_WasInit() == 0) return;
  if (handle_ != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(handle_));
  if (light_handle_ != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(light_handle_));
}

// A true answer implies that light_handle_ is open, which draw() relies on. The answer is kept per
// character, so the costly test renderings happen once for each.
bool ttf_font::vanishes(char32_t c) const {
  if (c == U' ' || c == U'\u3000') return false;  // blanks have no ink either way
  const auto known = vanishing_.find(c);
  if (known != vanishing_.end()) return known->second;
  bool lost = false;
  // A character with no ink in the light face either is not lost, as drawing it again would add
  // nothing. If the light face does not open, the answer is false and is kept as well.
  if (!has_ink(static_cast<TTF_Font*>(handle_), c)) {
    if (light_handle_ == nullptr) light_handle_ = open_face(path_.c_str(), size_, TTF_HINTING_LIGHT);
    lost = light_handle_ != nullptr && has_ink(static_cast<TTF_Font*>(light_handle_), c);
  }
  vanishing_.emplace(c, lost);
  return lost;
}

void ttf_font::draw(surface& dest, int x, int y, const std::string& text, pixel colour) const {
  auto* face = static_cast<TTF_Font*>(handle_);
  blend(dest, x, y, TTF_RenderUTF8_Blended(face, text.c_str(), sdl_colour(colour)), colour);
  // A glyph that full hinting flattened to nothing is drawn again where it stands in the line.
  for (size_t i = 0; i < text.size();) {
    // next_character() moves i past the character, so its starting byte is kept: the width of the
    // text before it gives its place. In "a_" the underscore starts at byte 1 and is drawn one "a"
    // to the right of x.
    const size_t at = i;
    const char32_t c = next_character(text, i);
    if (vanishes(c))
      blend(dest, x + text_width(text.substr(0, at)), y,
            TTF_RenderGlyph32_Blended(static_cast<TTF_Font*>(light_handle_), static_cast<Uint32>(c),
                                      sdl_colour(colour)),
            colour);
  }
}

// Measures with the normal face, the one that draws the line, so redrawn glyphs fall into the gaps
// left for them. Text that cannot be measured has width 0.
int ttf_font::text_width(const std::string& text) const {
  int w = 0;
  if (TTF_SizeUTF8(static_cast<TTF_Font*>(handle_), text.c_str(), &w, nullptr) != 0) return 0;
  return w;
}

}  // namespace platform
