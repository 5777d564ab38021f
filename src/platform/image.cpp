/*
 * Decodes an image file through SDL_image into a surface whose pixels are all opaque, converting
 * to 32-bit ARGB first so one copy loop serves every source format.
 */
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

surface load_picture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr)
    throw picture_error("The picture \"" + path + "\" could not be loaded: " + IMG_GetError());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr)
    throw picture_error("The picture \"" + path + "\" could not be converted: " + SDL_GetError());
  surface out(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    // Rows lie pitch bytes apart, possibly more than width * 4, so the offset is added in bytes
    // before the cast.
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
    // Forces alpha to 255: 0x00123456 becomes 0xFF123456.
    for (int col = 0; col < argb->w; ++col) out.set(col, row, src[col] | 0xFF000000u);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace platform
