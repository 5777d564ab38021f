// Drawing surfaces: pixels, background, text, the lines printed and the areas drawn on.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text.h"

namespace platform {

void area::add(const area& a) {
  if (a.empty()) return;
  if (empty()) {
    *this = a;
    return;
  }
  x0 = std::min(x0, a.x0);
  y0 = std::min(y0, a.y0);
  x1 = std::max(x1, a.x1);
  y1 = std::max(y1, a.y1);
}

area area::cut_to(const area& a) const {
  const area cut{std::max(x0, a.x0), std::max(y0, a.y0), std::min(x1, a.x1), std::min(y1, a.y1)};
  return cut.empty() ? area{} : cut;
}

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
  drawn_ = whole();
  clear();
}

void surface::clear() {
  // Only what was drawn on since the last clear differs from the picture (or the fill).
  const area back = drawn_.cut_to(whole());
  if (!back.empty()) {
    const bool covered = picture_ && picture_->width() >= back.x1 && picture_->height() >= back.y1;
    if (!covered) fill_rect(back.x0, back.y0, back.width(), back.height(), fill_);
    if (picture_) blit_copy(back.x0, back.y0, back.width(), back.height(), *picture_, back.x0, back.y0);
  }
  drawn_ = {};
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

}  // namespace

template <typename RowOp>
void surface::blit_rows(int x, int y, int w, int h, const surface& src, int sx, int sy, RowOp op) {
  if (!clip(x, y, w, h, sx, sy, width_, height_, src.width(), src.height())) return;
  area changed;
  for (int r = 0; r < h; ++r)
    if (op(pixels_.data() + static_cast<size_t>(y + r) * width_ + x, src.row(sy + r) + sx, w))
      changed.add({x, y + r, x + w, y + r + 1});
  mark(changed);
}

void surface::blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    pixel gained = 0;
    for (int i = 0; i < n; ++i) {
      gained |= s[i] & ~d[i];
      d[i] |= s[i];
    }
    return gained != 0;
  });
}

void surface::blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    pixel lost = 0;
    for (int i = 0; i < n; ++i) {
      lost |= d[i] & ~s[i];
      d[i] &= s[i];
    }
    return lost != 0;
  });
}

void surface::blit_or_and(int x, int y, int w, int h, const surface& src, int mx, int my, int sx, int sy) {
  // One pass needs both rectangles cut alike and a sheet other than this surface; else two.
  int ox = x, oy = y, ow = w, oh = h, omx = mx, omy = my;
  int ax = x, ay = y, aw = w, ah = h, asx = sx, asy = sy;
  const bool or_shows = clip(ox, oy, ow, oh, omx, omy, width_, height_, src.width(), src.height());
  const bool and_shows = clip(ax, ay, aw, ah, asx, asy, width_, height_, src.width(), src.height());
  if (&src == this || !or_shows || !and_shows || ox != ax || oy != ay || ow != aw || oh != ah) {
    blit_or(x, y, w, h, src, mx, my);
    blit_and(x, y, w, h, src, sx, sy);
    return;
  }
  area changed;
  for (int r = 0; r < ah; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(ay + r) * width_ + ax;
    const pixel* m = src.row(omy + r) + omx;
    const pixel* s = src.row(asy + r) + asx;
    pixel differs = 0;
    for (int i = 0; i < aw; ++i) {
      const pixel p = (d[i] | m[i]) & s[i];
      differs |= d[i] ^ p;
      d[i] = p;
    }
    if (differs != 0) changed.add({ax, ay + r, ax + aw, ay + r + 1});
  }
  mark(changed);
}

void surface::blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  // memmove: a surface may copy a part of itself onto an overlapping part.
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    if (std::memcmp(d, s, static_cast<size_t>(n) * sizeof(pixel)) == 0) return false;
    std::memmove(d, s, static_cast<size_t>(n) * sizeof(pixel));
    return true;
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
  area changed;
  for (int r = 0; r < h; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(r) * width_;
    const pixel* s = src.row(r);
    pixel differs = 0;
    for (int col = 0; col < w; ++col) {
      const pixel p = s[source_column[static_cast<size_t>(col)]];
      differs |= d[col] ^ p;
      d[col] = p;
    }
    if (differs != 0) changed.add({0, r, w, r + 1});
  }
  mark(changed);
}

void surface::fill_rect(int x, int y, int w, int h, pixel colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  area changed;
  for (int r = y0; r < y1; ++r) {
    pixel* const begin = pixels_.data() + static_cast<size_t>(r) * width_ + x0;
    pixel* const end = begin + (x1 - x0);
    if (std::all_of(begin, end, [colour](pixel p) { return p == colour; })) continue;
    std::fill(begin, end, colour);
    changed.add({x0, r, x1, r + 1});
  }
  mark(changed);
}

void surface::blend_coverage(int x, int y, int w, const std::vector<uint8_t>& coverage, pixel colour) {
  if (w <= 0) return;
  const int h = static_cast<int>(coverage.size() / static_cast<size_t>(w));
  const area cut = area{x, y, x + w, y + h}.cut_to(whole());
  if (cut.empty()) return;
  area changed;
  for (int r = cut.y0; r < cut.y1; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(r) * width_;
    const uint8_t* a = coverage.data() + static_cast<size_t>(r - y) * w + (cut.x0 - x);
    pixel differs = 0;
    for (int col = cut.x0; col < cut.x1; ++col) {
      const uint32_t alpha = a[col - cut.x0];
      if (alpha == 0) continue;
      const pixel under = d[col];
      auto mix = [&](int shift) {
        const uint32_t fg = (colour >> shift) & 0xFF, bg = (under >> shift) & 0xFF;
        return ((fg * alpha + bg * (255 - alpha) + 127) / 255) << shift;
      };
      d[col] = 0xFF000000u | mix(16) | mix(8) | mix(0);
      differs |= d[col] ^ under;
    }
    if (differs != 0) changed.add({cut.x0, r, cut.x1, r + 1});
  }
  mark(changed);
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
  if (font_ != nullptr && !text.empty()) font_->draw_kept(*this, print_x_, print_y_, text, text_colour_);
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
  changed_.a.add(box.whole().moved(x, y));
}

void surface::set_child_visible(const surface& box, bool visible) {
  for (child& c : children_)
    if (c.box == &box && c.visible != visible) {
      c.visible = visible;
      changed_.a.add(box.whole().moved(c.x, c.y));
    }
}

surface surface::composed() const {
  surface out(width_, height_);
  compose_area(whole(), out.pixels_.data());
  return out;
}

void surface::take_composed_changes(std::vector<area>& parts) {
  const size_t first = parts.size();
  parts.push_back(changed_.a);
  changed_.a = {};
  for (const child& c : children_) {
    // A hidden box's changes show only when it is shown again, and showing it counts all of it.
    const size_t inner = parts.size();
    c.box->take_composed_changes(parts);
    if (!c.visible) parts.resize(inner);
    for (size_t i = inner; i < parts.size(); ++i) parts[i] = parts[i].moved(c.x, c.y);
  }
  // Far-apart boxes stay apart, so that one small change beside another far away does not send
  // everything between them.
  size_t kept = first;
  for (size_t i = first; i < parts.size(); ++i)
    if (const area cut = parts[i].cut_to(whole()); !cut.empty()) parts[kept++] = cut;
  parts.resize(kept);
}

void surface::compose_area(const area& a, pixel* out) const {
  const area cut = a.cut_to(whole());
  if (cut.empty()) return;
  compose_into(cut, out + (cut.y0 - a.y0) * static_cast<ptrdiff_t>(a.width()) + (cut.x0 - a.x0), a.width(),
               cut.x0, cut.y0);
}

void surface::compose_into(const area& a, pixel* out, int stride, int ox, int oy) const {
  for (int r = a.y0; r < a.y1; ++r)
    std::memcpy(out + static_cast<ptrdiff_t>(r - oy) * stride + (a.x0 - ox), row(r) + a.x0,
                static_cast<size_t>(a.width()) * sizeof(pixel));
  // A box's own boxes are cut to it.
  for (const child& c : children_) {
    if (!c.visible) continue;
    const area inside = a.moved(-c.x, -c.y).cut_to(c.box->whole());
    if (!inside.empty()) c.box->compose_into(inside, out, stride, ox - c.x, oy - c.y);
  }
}

}  // namespace platform
