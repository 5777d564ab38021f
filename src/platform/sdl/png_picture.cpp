// Reading and checking PNG pictures for the game.
#include "platform/sdl/png_picture.h"

#include <png.h>
#include <unistd.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"

namespace platform {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& said, const std::string& reason) {
  throw picture_error("The picture \"" + path + "\" " + said, path, reason);
}

// "672x752", or "94～2206x188" for a range of widths.
std::string size_in_japanese(picture_size size) {
  std::string text = size.text();
  if (const size_t range = text.find(".."); range != std::string::npos) text.replace(range, 2, "～");
  return text;
}

// What libpng was reading from, and why it stopped. libpng leaves its calls by longjmp, so this
// holds nothing that needs destroying.
struct png_reading {
  FILE* stream = nullptr;
  bool ended_early = false;
  char message[160] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* reading = static_cast<png_reading*>(png_get_error_ptr(png));
  std::snprintf(reading->message, sizeof reading->message, "%s", message);
  png_longjmp(png, 1);
}

// A warning comes with a picture that still loads: nothing to tell the player. Without this
// libpng would print it on the terminal.
void on_png_warning(png_structp /*png*/, png_const_charp /*message*/) {}

void read_png_bytes(png_structp png, png_bytep data, size_t length) {
  auto* reading = static_cast<png_reading*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, reading->stream) == length) return;
  reading->ended_early = std::feof(reading->stream) != 0;
  png_error(png, reading->ended_early ? "the file ends early" : "the file could not be read");
}

// Decodes the picture into `rows`, `height` rows of `width` opaque pixels; false with the reason in
// `reading` when libpng stops. Only plain values live in this frame, as libpng may longjmp to it.
bool decode_png(png_reading& reading, uint32_t width, uint32_t height, png_bytep* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, on_png_error, on_png_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(reading.message, sizeof reading.message, "out of memory");
    return false;
  }
  // libpng's own way out of an error; nothing between here and its longjmp has a destructor.
  if (setjmp(png_jmpbuf(png)) != 0) {  // NOLINT(cert-err52-cpp)
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reading, read_png_bytes);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height)
    png_error(png, "its header changed while it was read");
  // Any kind of PNG to 8-bit RGB, with an opaque alpha in the byte order of `pixel`; a colour that
  // is marked transparent keeps its colour.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * sizeof(pixel))
    png_error(png, "its pixels could not be converted");
  png_read_image(png, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// An open picture file whose PNG header has been read.
class picture_file {
 public:
  explicit picture_file(const std::string& path) : path_(path), fd_(open_regular_file(path)) {
    if (fd_ < 0)
      fail(path, "is missing or is not a regular file.", "ファイルがないか、通常のファイルではありません。");
    unsigned char head[24];
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (::pread(fd_, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, signature, sizeof signature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
      ::close(fd_);
      fail(path, "is not a PNG picture.", "PNG形式の画像ではありません。");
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
    if (!fits) {
      const std::string found = std::to_string(width_) + "x" + std::to_string(height_);
      fail(path_, "is " + found + " pixels; the game expects " + expected.text() + ".",
           "大きさが" + found + "です。" + size_in_japanese(expected) + "の画像が必要です。");
    }
  }

  surface decode() {
    if (width_ > 16384 || height_ > 16384) fail(path_, "is too large to load.", "大きすぎます。");
    FILE* stream = ::fdopen(fd_, "rb");
    if (stream == nullptr) fail(path_, "could not be read.", "ファイルを読めません。");
    fd_ = -1;  // the stream owns it now
    surface out(static_cast<int>(width_), static_cast<int>(height_));
    png_reading reading;
    reading.stream = stream;
    bool decoded = false;
    {
      const surface::writer pixels(out);
      std::vector<png_bytep> rows(height_);
      for (int y = 0; y < out.height(); ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(pixels.row(y));
      decoded = decode_png(reading, width_, height_, rows.data());
    }
    std::fclose(stream);
    if (decoded) return out;
    if (reading.ended_early)
      fail(path_, "could not be loaded: the file ends before its picture does.",
           "ファイルが途中で切れています。");
    fail(path_, std::string("could not be loaded: ") + reading.message + ".",
         std::string("画像が壊れています（") + reading.message + "）。");
  }

 private:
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
