// Reading and checking PNG pictures for the game.
#include "platform/sdl/png_picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/regular_file.h"

namespace platform {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw picture_error("The picture \"" + path + "\" " + reason);
}

// An open picture file whose PNG header has been read.
class picture_file {
 public:
  explicit picture_file(const std::string& path) : path_(path), fd_(open_regular_file(path)) {
    if (fd_ < 0) fail(path, "is missing or is not a regular file.");
    unsigned char head[24];
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (::pread(fd_, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, signature, sizeof signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
      ::close(fd_);
      fail(path, "is not a PNG picture.");
    }
    auto big_endian = [&](int at) {
      return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
             uint32_t{head[at + 3]};
    };
    width_ = big_endian(16);
    height_ = big_endian(20);
  }
  picture_file(const picture_file&) = delete;
  picture_file& operator=(const picture_file&) = delete;
  ~picture_file() {
    if (fd_ >= 0) ::close(fd_);
  }

  void check(picture_size expected) const {
    const bool fits = width_ <= INT32_MAX && height_ <= INT32_MAX &&
                      expected.fits(static_cast<int>(width_), static_cast<int>(height_));
    if (!fits)
      fail(path_, "is " + std::to_string(width_) + "x" + std::to_string(height_) +
                      " pixels; the game expects " + expected.text() + ".");
  }

  surface decode() {
    if (width_ > 16384 || height_ > 16384) fail(path_, "is too large to load.");
    FILE* stream = ::fdopen(fd_, "rb");
    if (stream == nullptr) fail(path_, "could not be read.");
    fd_ = -1;  // the stream owns it now
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (rw == nullptr) {
      std::fclose(stream);
      fail(path_, std::string("could not be read: ") + SDL_GetError());
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (loaded == nullptr) fail(path_, std::string("could not be loaded: ") + IMG_GetError());
    surface out;
    const std::string problem = convert(loaded, out);
    SDL_FreeSurface(loaded);
    if (!problem.empty()) fail(path_, problem);
    return out;
  }

 private:
  // Copies the decoded picture straight into the surface's own pixels, opaque.
  std::string convert(SDL_Surface* loaded, surface& out) const {
    if (static_cast<uint32_t>(loaded->w) != width_ || static_cast<uint32_t>(loaded->h) != height_)
      return "has a header that does not match its picture.";
    out = surface(loaded->w, loaded->h);
    if (out.empty()) return "";
    const surface::writer pixels(out);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels.row(0), out.width(), out.height(), 32,
                                                             out.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) return std::string("could not be converted: ") + SDL_GetError();
    // A raw copy: no blending over the black, and no colour key leaving holes.
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(loaded, SDL_FALSE, 0);
    const int blitted = SDL_BlitSurface(loaded, nullptr, target, nullptr);
    SDL_FreeSurface(target);
    if (blitted != 0) return std::string("could not be converted: ") + SDL_GetError();
    for (int y = 0; y < out.height(); ++y) {
      pixel* row = pixels.row(y);
      for (int x = 0; x < out.width(); ++x) row[x] |= 0xFF000000u;
    }
    return "";
  }

  std::string path_;
  int fd_ = -1;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

}  // namespace

void check_picture(const std::string& path, picture_size expected) {
  picture_file(path).check(expected);
}

surface load_picture(const std::string& path, picture_size expected) {
  picture_file file(path);
  file.check(expected);
  return file.decode();
}

surface load_picture(const std::string& path) {
  return picture_file(path).decode();
}

void png_loader::check(const std::string& path, picture_size expected) const {
  check_picture(path, expected);
}

surface png_loader::load(const std::string& path, picture_size expected) const {
  return load_picture(path, expected);
}

}  // namespace platform
