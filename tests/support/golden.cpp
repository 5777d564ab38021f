// Comparing a surface with its golden PNG, and rewriting it on request.
#include "golden.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/sdl/png_picture.h"

namespace test_support {

// Compares rendered surfaces with stored PNGs, or rewrites those PNGs when asked. The name is
// turned into a path under the source tree, where the environment variable wins over the
// compiled-in root and the current folder is the last resort. A failed comparison saves the actual
// image beside the golden.
std::string golden_path(const std::string& name) {
  const char* root = std::getenv("QUILLOMAR_SOURCE_DIR");
#ifdef QUILLOMAR_SOURCE_DIR
  if (root == nullptr) root = QUILLOMAR_SOURCE_DIR;
#endif
  return std::string(root != nullptr ? root : ".") + "/tests/golden/" + name + ".png";
}

bool save_png(const platform::surface& image, const std::string& path) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  SDL_LockSurface(s);
  // Rows are copied one at a time because SDL's pitch may be wider than the pixels of a row.
  for (int row = 0; row < image.height(); ++row)
    std::memcpy(static_cast<Uint8*>(s->pixels) + row * s->pitch,
                &image.pixels()[static_cast<size_t>(row) * image.width()],
                static_cast<size_t>(image.width()) * sizeof(platform::pixel));
  SDL_UnlockSurface(s);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

::testing::AssertionResult matches_golden(const platform::surface& image, const std::string& name) {
  const std::string path = golden_path(name);
  const char* update = std::getenv("QUILLOMAR_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites; 0 or an empty value still compares.
  if (update != nullptr && std::string(update) == "1") {
    if (!save_png(image, path)) return ::testing::AssertionFailure() << "could not write " << path;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  // Cuts the four characters of ".png", so menu.png gives menu.actual.png.
  const std::string actual = path.substr(0, path.size() - 4) + ".actual.png";
  platform::surface expected;
  try {
    expected = platform::load_picture(path);
  } catch (const platform::picture_error& e) {
    save_png(image, actual);
    return ::testing::AssertionFailure() << e.what() << " (actual image written to " << actual
                                         << "; run with QUILLOMAR_UPDATE_GOLDEN=1 to create it)";
  }
  // Sizes must match before the pixel loop, which uses the image's coordinates to read the golden
  // too.
  if (expected.width() != image.width() || expected.height() != image.height()) {
    save_png(image, actual);
    return ::testing::AssertionFailure()
           << "size " << image.width() << "x" << image.height() << " differs from " << expected.width() << "x"
           << expected.height() << " of " << path << "; actual image written to " << actual;
  }
  int differing = 0, first_x = -1, first_y = -1;
  // Scans row by row, so the reported first difference is the topmost one, and the leftmost within
  // its row.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) != expected.at(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
  if (differing == 0) {
    // Clears the image left by an earlier failed run; when there is none, remove just returns
    // false.
    std::filesystem::remove(actual);
    return ::testing::AssertionSuccess();
  }
  save_png(image, actual);
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", the first at (" << first_x << ", " << first_y
         << "); actual image written to " << actual;
}

}  // namespace test_support
