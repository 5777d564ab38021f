#include "platform/surface.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

surface::surface(int width, int height, pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      fill_(fill),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void surface::set_picture(const surface& picture) {
  picture_ = std::make_shared<const surface>(picture);
  clear();
}

void surface::clear() {
  std::fill(pixels_.begin(), pixels_.end(), fill_);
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

template <typename Op>
void blit(surface& dst, int x, int y, int w, int h, const surface& src, int sx, int sy, Op op) {
  if (!clip(x, y, w, h, sx, sy, dst.width(), dst.height(), src.width(), src.height())) return;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      dst.set(x + col, y + row, op(dst.at(x + col, y + row), src.at(sx + col, sy + row)));
}

}  // namespace

void surface::blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit(*this, x, y, w, h, src, sx, sy, [](pixel d, pixel s) { return d | s; });
}

void surface::blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit(*this, x, y, w, h, src, sx, sy, [](pixel d, pixel s) { return d & s; });
}

void surface::blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit(*this, x, y, w, h, src, sx, sy, [](pixel, pixel s) { return s; });
}

void surface::copy_mirrored(const surface& src, int dest_width) {
  if (src.empty() || dest_width <= 0) return;
  const int w = std::min(dest_width, width_);
  const int h = std::min(src.height(), height_);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Destination column col shows source column (dest_width - 1 - col), scaled to the sheet.
      const int mirrored = dest_width - 1 - col;
      const int sx = static_cast<int>(static_cast<long long>(mirrored) * src.width() / dest_width);
      set(col, row, src.at(sx, row));
    }
}

void surface::fill_rect(int x, int y, int w, int h, pixel colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) set(col, row, colour);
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
  surface out = *this;
  out.children_.clear();
  out.picture_.reset();
  for (const child& c : children_)
    if (c.visible) {
      surface inner = c.box->composed();
      out.blit_copy(c.x, c.y, inner.width(), inner.height(), inner, 0, 0);
    }
  return out;
}

}  // namespace platform
