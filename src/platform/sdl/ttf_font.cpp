// The game's Japanese typeface through SDL_ttf.
#include "platform/sdl/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform {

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
    if (TTF_Font* f = TTF_OpenFont(*p, pixel_size)) {
      TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
      return ttf_font(f, pixel_size);
    }
    tried += std::string(tried.empty() ? "" : ", ") + *p;
  }
  throw font_error("The Japanese font IPAGothic was not found (" + tried +
                   "). Install the Debian package fonts-ipafont-gothic.");
}

ttf_font::ttf_font(ttf_font&& other) noexcept : handle_(other.handle_), size_(other.size_) {
  other.handle_ = nullptr;
}

ttf_font::~ttf_font() {
  if (handle_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(static_cast<TTF_Font*>(handle_));
}

void ttf_font::draw(surface& dest, int x, int y, const std::string& text, pixel colour) const {
  SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
              255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(handle_), text.c_str(), c);
  if (rendered == nullptr) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return;
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dest.height()) continue;
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(row) * argb->pitch);
    for (int col = 0; col < argb->w; ++col) {
      const int dx = x + col;
      if (dx < 0 || dx >= dest.width()) continue;
      const uint32_t a = src[col] >> 24;
      if (a == 0) continue;
      const pixel under = dest.at(dx, dy);
      auto mix = [&](int shift) {
        const uint32_t fg = (colour >> shift) & 0xFF, bg = (under >> shift) & 0xFF;
        return ((fg * a + bg * (255 - a) + 127) / 255) << shift;
      };
      dest.set(dx, dy, 0xFF000000u | mix(16) | mix(8) | mix(0));
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

int ttf_font::text_width(const std::string& text) const {
  int w = 0;
  if (TTF_SizeUTF8(static_cast<TTF_Font*>(handle_), text.c_str(), &w, nullptr) != 0) return 0;
  return w;
}

}  // namespace platform
