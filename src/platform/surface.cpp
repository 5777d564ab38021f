#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text.h"

namespace platform {

surface::surface(int width, int height, pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      fill_(fill),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void surface::set_picture(const surface& picture) {
  set_picture(std::make_shared<const surface>(picture));
}

void surface::set_picture(surface&& picture) {
  set_picture(std::make_shared<const surface>(std::move(picture)));
}

void surface::set_picture(std::shared_ptr<const surface> picture) {
  picture_ = std::move(picture);
  clear();
}

void surface::clear() {
  const bool covered = picture_ && picture_->width() >= width_ && picture_->height() >= height_;
  if (!covered) std::fill(pixels_.begin(), pixels_.end(), fill_);
  if (picture_) blit_copy(0, 0, picture_->width(), picture_->height(), *picture_, 0, 0);
  print_x_ = 0;
  print_y_ = 0;
  printed_.clear();
}

namespace {

// Cuts the rectangle so that it lies inside both the destination and the source.
bool clip(int& x, int& y, int& w, int& h, int& sx, int& sy, int dw, int dh, int swid, int shei) {
  if (w <= 0 || h <= 0) return false;
  if (x < 0) {
    w += x;
    sx -= x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    sy -= y;
    y = 0;
  }
  if (sx < 0) {
    w += sx;
    x -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    y -= sy;
    sy = 0;
  }
  w = std::min({w, dw - x, swid - sx});
  h = std::min({h, dh - y, shei - sy});
  return w > 0 && h > 0;
}

// Clips once, then hands each row's destination and source runs to `op`.
template <typename RowOp>
void blit_rows(surface& dst, int x, int y, int w, int h, const surface& src, int sx, int sy, RowOp op) {
  if (!clip(x, y, w, h, sx, sy, dst.width(), dst.height(), src.width(), src.height())) return;
  for (int r = 0; r < h; ++r) op(dst.row(y + r) + x, src.row(sy + r) + sx, w);
}

}  // namespace

void surface::blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(*this, x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    for (int i = 0; i < n; ++i) d[i] |= s[i];
  });
}

void surface::blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(*this, x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    for (int i = 0; i < n; ++i) d[i] &= s[i];
  });
}

void surface::blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  // memmove: a surface may copy a part of itself onto an overlapping part.
  blit_rows(*this, x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    std::memmove(d, s, static_cast<size_t>(n) * sizeof(pixel));
  });
}

void surface::copy_mirrored(const surface& src, int dest_width) {
  if (src.empty() || dest_width <= 0) return;
  const int w = std::min(dest_width, width_);
  const int h = std::min(src.height(), height_);
  // Destination column col shows source column (dest_width - 1 - col), scaled to the sheet; the
  // same for every row.
  std::vector<int> source_column(static_cast<size_t>(std::max(w, 0)));
  for (int col = 0; col < w; ++col)
    source_column[static_cast<size_t>(col)] =
        static_cast<int>(static_cast<long long>(dest_width - 1 - col) * src.width() / dest_width);
  for (int r = 0; r < h; ++r) {
    pixel* d = row(r);
    const pixel* s = src.row(r);
    for (int col = 0; col < w; ++col) d[col] = s[source_column[static_cast<size_t>(col)]];
  }
}

void surface::fill_rect(int x, int y, int w, int h, pixel colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1) return;
  for (int r = y0; r < y1; ++r) std::fill(row(r) + x0, row(r) + x1, colour);
}

void surface::set_text_style(const font* f, pixel colour) {
  font_ = f;
  text_colour_ = colour;
}

void surface::print(const std::string& text) {
  // Pages are printed again every frame without a clear: a line at a place already printed
  // replaces its record, so the record stays as long as the page.
  auto same_place = std::find_if(printed_.begin(), printed_.end(),
                                 [&](const printed_line& l) { return l.x == print_x_ && l.y == print_y_; });
  if (same_place != printed_.end())
    same_place->text = text;
  else
    printed_.push_back({print_x_, print_y_, text});
  if (font_ != nullptr && !text.empty()) font_->draw(*this, print_x_, print_y_, text, text_colour_);
  print_y_ += line_height;
}

std::string surface::printed_text() const {
  std::string all;
  for (const printed_line& line : printed_) {
    if (!all.empty()) all += '\n';
    all += line.text;
  }
  return all;
}

void surface::add_child(surface& box, int x, int y) {
  children_.push_back({&box, x, y, true});
}

void surface::set_child_visible(const surface& box, bool visible) {
  for (child& c : children_)
    if (c.box == &box) c.visible = visible;
}

surface surface::composed() const {
  surface out;
  out.width_ = width_;
  out.height_ = height_;
  out.pixels_ = pixels_;
  for (const child& c : children_)
    if (c.visible) c.box->compose_onto(out, c.x, c.y);
  return out;
}

void surface::compose_onto(surface& out, int x, int y) const {
  if (children_.empty()) {
    out.blit_copy(x, y, width_, height_, *this, 0, 0);
    return;
  }
  // A box's own boxes are cut to it, so compose it whole first.
  const surface inner = composed();
  out.blit_copy(x, y, width_, height_, inner, 0, 0);
}

}  // namespace platform
