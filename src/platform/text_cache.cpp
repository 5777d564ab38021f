// Lines of text rasterised once and kept for the frames that print them again.
#include "platform/text_cache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/text.h"

namespace platform {

namespace {

// Enough for every line of a screen and its neighbours; past it the kept lines start again.
constexpr size_t most_kept_lines = 256;

}  // namespace

kept_lines::line_shape kept_lines::shape_of(const font& f, const std::string& text) {
  // White over black leaves each pixel's coverage itself: (255 a + 127) / 255 is a.
  const int size = f.pixel_size();
  surface sheet(f.text_width(text) + 2 * size, 3 * size, black);
  f.draw(sheet, 0, 0, text, white);
  const surface::reader pixels(sheet);
  area touched;
  const auto inked = [](pixel p) { return (p & 0xFF) != 0; };
  for (int y = 0; y < sheet.height(); ++y) {
    const pixel* row = pixels.row(y);
    const pixel* first = std::find_if(row, row + sheet.width(), inked);
    if (first == row + sheet.width()) continue;
    const pixel* last = std::find_if(std::make_reverse_iterator(row + sheet.width()),
                                     std::make_reverse_iterator(first), inked)
                            .base();
    touched.add({static_cast<int>(first - row), y, static_cast<int>(last - row), y + 1});
  }
  line_shape shape{touched.x0, touched.y0, touched.width(), {}};
  shape.coverage.reserve(static_cast<size_t>(touched.width()) * touched.height());
  for (int y = touched.y0; y < touched.y1; ++y) {
    const pixel* row = pixels.row(y);
    for (int x = touched.x0; x < touched.x1; ++x) shape.coverage.push_back(static_cast<uint8_t>(row[x]));
  }
  return shape;
}

void kept_lines::draw(surface& dest, const font& f, int x, int y, const std::string& text, pixel colour) {
  auto it = shapes_.find(text);
  if (it == shapes_.end()) {
    if (shapes_.size() >= most_kept_lines) shapes_.clear();
    it = shapes_.emplace(text, shape_of(f, text)).first;
  }
  const line_shape& shape = it->second;
  dest.blend_coverage(x + shape.left, y + shape.top, shape.width, shape.coverage, colour);
}

}  // namespace platform
