// Writing pictures as byte-for-byte repeatable PNG files.
#include "png_out.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace artgen {

void write_png(const std::string& path, const platform::surface& picture) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  // A null info covers failure of either create call. After that, libpng reports errors by jumping
  // back to this setjmp, so any encoding error below ends in this cleanup branch.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("cannot encode " + path);
  }
  png_init_io(png, file);
  // A fixed level, rather than the library's default, helps keep the output repeatable.
  png_set_compression_level(png, 6);
  const int w = picture.width(), h = picture.height();
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const platform::pixel p = picture.at(x, y);
      // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts drop
      // the higher bits. 0x204060 becomes the bytes 20, 40, 60.
      row[3 * x] = static_cast<png_byte>(p >> 16);
      row[3 * x + 1] = static_cast<png_byte>(p >> 8);
      row[3 * x + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show up only here.
  if (std::fclose(file) != 0) throw std::runtime_error("cannot finish " + path);
}

}  // namespace artgen
