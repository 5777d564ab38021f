// Drawing surfaces: pixels, background, text, the lines printed and the areas drawn on.
#include "platform/surface.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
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

namespace {

// This thread's surfaces that kept their pixels after a clear() while the same drawings come again.
// A write to a picture one of them skipped reading makes them draw for real first, from the picture
// as it was. Surfaces are used by one thread at a time, so each thread keeps its own list.
// Trivially destructible, so that a surface outliving its thread's other objects (a static one at
// program exit) can still leave it; when full, a surface draws for real instead of waiting.
struct pending_list {
  std::array<surface*, 64> at;
  size_t count;
  bool full() const { return count == at.size(); }
  void add(surface* s) { at[count++] = s; }
  void remove(surface* s) {
    for (size_t i = 0; i < count; ++i)
      if (at[i] == s) {
        at[i] = at[--count];
        return;
      }
  }
};
thread_local pending_list pending_surfaces{};

std::atomic<uint64_t> last_generation{0};
std::atomic<bool> memo_on{true};

// A surface drawn on without a clear for many frames gives up remembering rather than grow.
constexpr size_t most_drawings = 64;

bool inside(const area& a, const area& b) {
  return a.empty() || (b.x0 <= a.x0 && b.y0 <= a.y0 && a.x1 <= b.x1 && a.y1 <= b.y1);
}

}  // namespace

surface::surface(int width, int height, pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      fill_(fill),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

surface::surface(const surface& other) {
  other.settle();
  // The copy holds the same background and pixels, so the same drawings made it.
  take_state(other);
}

surface::surface(surface&& other) noexcept {
  *this = std::move(other);
}

// From a surface given as const&, copies; from one given as an rvalue, moves what can be moved.
template <class from>
void surface::take_state(from&& other) {
  width_ = other.width_;
  height_ = other.height_;
  fill_ = other.fill_;
  pixels_ = std::forward<from>(other).pixels_;
  picture_ = std::forward<from>(other).picture_;
  font_ = other.font_;
  text_colour_ = other.text_colour_;
  print_x_ = other.print_x_;
  print_y_ = other.print_y_;
  printed_ = std::forward<from>(other).printed_;
  children_ = std::forward<from>(other).children_;
  drawn_ = other.drawn_;
  drawings_ = std::forward<from>(other).drawings_;
  remembering_ = other.remembering_;
}

surface& surface::operator=(const surface& other) {
  if (this != &other) *this = surface(other);
  return *this;
}

surface& surface::operator=(surface&& other) noexcept {
  if (this == &other) return *this;
  before_write(false);
  end_pending();
  other.settle();
  other.before_write(false);
  other.end_pending();
  take_state(std::move(other));
  changed_ = change_record();
  new_generation_ = true;
  // What is left behind is an empty surface: take_state sets every field again.
  other.take_state(surface());  // NOLINT(bugprone-use-after-move)
  other.changed_ = change_record();
  other.new_generation_ = true;
  return *this;
}

surface::~surface() {
  if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
  end_pending();
}

void surface::set_drawing_memo(bool on) {
  memo_on.store(on, std::memory_order_relaxed);
}

bool surface::drawing_memo() {
  return memo_on.load(std::memory_order_relaxed);
}

uint64_t surface::generation() const {
  if (new_generation_) {
    generation_ = last_generation.fetch_add(1, std::memory_order_relaxed) + 1;
    new_generation_ = false;
  }
  return generation_;
}

void surface::settle_dependents() const {
  // Each settles and leaves the list; one that writes a watched surface in turn settles the rest
  // before that write.
  while (pending_surfaces.count > 0) {
    surface* s = pending_surfaces.at[pending_surfaces.count - 1];
    s->settle();
    s->end_pending();
  }
  // Whoever still watches waits on another thread, which would draw from the pixels about to change.
  if (watchers_.load(std::memory_order_acquire) != 0) {
    std::fputs(
        "Quillomar stopped: a picture was written while a surface on another thread still waited to draw "
        "from it (surfaces are used by one thread at a time)\n",
        stderr);
    std::abort();
  }
}

void surface::watch(const surface& src) {
  src.watchers_.fetch_add(1, std::memory_order_relaxed);
  watching_.push_back(&src);
}

void surface::end_pending() {
  if (!pending_) return;
  pending_ = false;
  pending_surfaces.remove(this);
  for (const surface* src : watching_) src->watchers_.fetch_sub(1, std::memory_order_release);
  watching_.clear();
}

void surface::forget_drawings() {
  settle();
  end_pending();
  drawings_.clear();
  remembering_ = false;
}

void surface::redraw() {
  // The drawings matched so far are the truth; the rest were not drawn again.
  const size_t keep = matched_;
  end_pending();
  drawings_.resize(keep);
  restore_background();
  for (const drawing& d : drawings_) redo(d);
}

void surface::restore_background() {
  // Only what was drawn on since the last clear differs from the picture (or the fill).
  const area back = drawn_.cut_to(whole());
  if (!back.empty()) {
    const bool covered = picture_ && picture_->width() >= back.x1 && picture_->height() >= back.y1;
    if (!covered) raw_fill_rect(back.x0, back.y0, back.width(), back.height(), fill_);
    if (picture_) raw_blit_copy(back.x0, back.y0, back.width(), back.height(), *picture_, back.x0, back.y0);
  }
  drawn_ = {};
}

bool surface::repeats(drawing& d) {
  if (d.src != nullptr) {
    // Drawing from itself is not worth remembering, nor is drawing from pixels a writer may change
    // at any moment.
    if (d.src == this || d.src->writers_ != 0) {
      before_write(true);
      return false;
    }
    d.src->settle();
    d.src_generation = d.src->generation();
  }
  if (pending_) {
    if (matched_ < drawings_.size() && drawings_[matched_].same_as(d)) {
      ++matched_;
      if (d.src != nullptr) watch(*d.src);
      return true;
    }
    settle();
    end_pending();
  } else if (remembering_ && !drawings_.empty()) {
    // The last drawing again changes nothing, unless it blends: text drawn twice is darker.
    if (drawings_.back().same_as(d) && d.k != drawing::kind::text) return true;
    // A first drawing that covers all the others, opaquely, starts the same frame again.
    const drawing& first = drawings_.front();
    if (first.opaque && first.same_as(d) && may_wait() && !pending_surfaces.full() &&
        std::all_of(drawings_.begin(), drawings_.end(),
                    [&](const drawing& o) { return inside(o.touched, first.touched); })) {
      pending_ = true;
      matched_ = 1;
      pending_surfaces.add(this);
      if (d.src != nullptr) watch(*d.src);
      return true;
    }
  }
  before_write(false);
  return false;
}

void surface::remember(drawing&& d) {
  if (writers_ != 0) return;
  if (!remembering_) {
    // Covering everything opaquely makes the pixels this drawing's alone.
    if (d.opaque && d.touched == whole()) {
      drawings_.clear();
      drawings_.push_back(std::move(d));
      remembering_ = true;
    }
    return;
  }
  // Drawings wholly painted over no longer show.
  if (d.opaque)
    drawings_.erase(std::remove_if(drawings_.begin(), drawings_.end(),
                                   [&](const drawing& o) { return inside(o.touched, d.touched); }),
                    drawings_.end());
  drawings_.push_back(std::move(d));
  if (drawings_.size() > most_drawings) {
    drawings_.clear();
    remembering_ = false;
  }
}

bool surface::redo(const drawing& d) {
  switch (d.k) {
    case drawing::kind::copy:
      raw_blit_copy(d.x, d.y, d.w, d.h, *d.src, d.sx, d.sy);
      return true;
    case drawing::kind::or_:
      raw_blit_or(d.x, d.y, d.w, d.h, *d.src, d.sx, d.sy);
      return false;
    case drawing::kind::and_:
      raw_blit_and(d.x, d.y, d.w, d.h, *d.src, d.sx, d.sy);
      return false;
    case drawing::kind::or_and:
      return raw_blit_or_and(d.x, d.y, d.w, d.h, *d.src, d.mx, d.my, d.sx, d.sy);
    case drawing::kind::mirrored:
      raw_copy_mirrored(*d.src, d.w);
      return true;
    case drawing::kind::fill:
      raw_fill_rect(d.x, d.y, d.w, d.h, d.colour);
      return true;
    case drawing::kind::text:
      raw_print(d);
      return false;
  }
  return false;
}

void surface::perform(drawing&& d) {
  if (!drawing_memo()) {
    before_write(true);
    redo(d);
    return;
  }
  if (repeats(d)) return;
  d.opaque = redo(d);
  d.touched = d.k == drawing::kind::text ? print_touched_ : reach(d);
  if (d.src != this) remember(std::move(d));
}

void surface::set_picture(const surface& picture) {
  set_picture(std::make_shared<const surface>(picture));
}

void surface::set_picture(surface&& picture) {
  set_picture(std::make_shared<const surface>(std::move(picture)));
}

void surface::set_picture(std::shared_ptr<const surface> picture) {
  forget_drawings();
  picture_ = std::move(picture);
  drawn_ = whole();
  clear();
}

void surface::set_fill(pixel fill) {
  if (fill == fill_) return;
  forget_drawings();
  fill_ = fill;
  drawn_ = whole();  // the next clear() fills everywhere
}

void surface::clear() {
  if (pending_) {
    matched_ = 0;
  } else if (remembering_ && !drawings_.empty() && may_wait() && drawing_memo() && !pending_surfaces.full()) {
    // Keep the pixels until a drawing differs from the last frame's.
    pending_ = true;
    matched_ = 0;
    pending_surfaces.add(this);
  } else if (!remembering_ || !drawings_.empty()) {
    before_write(false);
    restore_background();
    drawings_.clear();
    remembering_ = true;
  }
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
area surface::blit_rows(int x, int y, int w, int h, const surface& src, int sx, int sy, RowOp op) {
  if (!clip(x, y, w, h, sx, sy, width_, height_, src.width(), src.height())) return {};
  if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
  area changed;
  for (int r = 0; r < h; ++r)
    if (op(pixels_.data() + static_cast<size_t>(y + r) * width_ + x,
           src.pixels_.data() + static_cast<size_t>(sy + r) * src.width_ + sx, w))
      changed.add({x, y + r, x + w, y + r + 1});
  mark(changed);
  return {x, y, x + w, y + h};
}

void surface::raw_blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    pixel gained = 0;
    for (int i = 0; i < n; ++i) {
      gained |= s[i] & ~d[i];
      d[i] |= s[i];
    }
    return gained != 0;
  });
}

void surface::raw_blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    pixel lost = 0;
    for (int i = 0; i < n; ++i) {
      lost |= d[i] & ~s[i];
      d[i] &= s[i];
    }
    return lost != 0;
  });
}

bool surface::raw_blit_or_and(int x, int y, int w, int h, const surface& src, int mx, int my, int sx,
                              int sy) {
  // One pass needs both rectangles cut alike and a sheet other than this surface; else two.
  int ox = x, oy = y, ow = w, oh = h, omx = mx, omy = my;
  int ax = x, ay = y, aw = w, ah = h, asx = sx, asy = sy;
  const bool or_shows = clip(ox, oy, ow, oh, omx, omy, width_, height_, src.width(), src.height());
  const bool and_shows = clip(ax, ay, aw, ah, asx, asy, width_, height_, src.width(), src.height());
  if (&src == this || !or_shows || !and_shows || ox != ax || oy != ay || ow != aw || oh != ah) {
    raw_blit_or(x, y, w, h, src, mx, my);
    raw_blit_and(x, y, w, h, src, sx, sy);
    return false;
  }
  if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
  area changed;
  // A pixel shows through where the sprite keeps a bit the mask does not set.
  pixel shows_through = 0;
  for (int r = 0; r < ah; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(ay + r) * width_ + ax;
    const pixel* m = src.pixels_.data() + static_cast<size_t>(omy + r) * src.width_ + omx;
    const pixel* s = src.pixels_.data() + static_cast<size_t>(asy + r) * src.width_ + asx;
    pixel differs = 0;
    for (int i = 0; i < aw; ++i) {
      const pixel p = (d[i] | m[i]) & s[i];
      shows_through |= s[i] & ~m[i];
      differs |= d[i] ^ p;
      d[i] = p;
    }
    if (differs != 0) changed.add({ax, ay + r, ax + aw, ay + r + 1});
  }
  mark(changed);
  return shows_through == 0;
}

void surface::raw_blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  // memmove: a surface may copy a part of itself onto an overlapping part.
  blit_rows(x, y, w, h, src, sx, sy, [](pixel* d, const pixel* s, int n) {
    if (std::memcmp(d, s, static_cast<size_t>(n) * sizeof(pixel)) == 0) return false;
    std::memmove(d, s, static_cast<size_t>(n) * sizeof(pixel));
    return true;
  });
}

void surface::raw_copy_mirrored(const surface& src, int dest_width) {
  if (src.empty() || dest_width <= 0) return;
  const int w = std::min(dest_width, width_);
  const int h = std::min(src.height(), height_);
  if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
  // Destination column col shows source column (dest_width - 1 - col), scaled to the sheet; the
  // same for every row.
  std::vector<int> source_column(static_cast<size_t>(std::max(w, 0)));
  for (int col = 0; col < w; ++col)
    source_column[static_cast<size_t>(col)] =
        static_cast<int>(static_cast<long long>(dest_width - 1 - col) * src.width() / dest_width);
  area changed;
  for (int r = 0; r < h; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(r) * width_;
    const pixel* s = src.pixels_.data() + static_cast<size_t>(r) * src.width_;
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

void surface::raw_fill_rect(int x, int y, int w, int h, pixel colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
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

void surface::raw_print(const drawing& d) {
  printing_ = true;
  print_touched_ = {};
  d.face->draw_kept(*this, d.x, d.y, d.text, d.colour);
  printing_ = false;
}

namespace {

area clipped(int x, int y, int w, int h, int sx, int sy, const surface& dest, const surface& src) {
  if (!clip(x, y, w, h, sx, sy, dest.width(), dest.height(), src.width(), src.height())) return {};
  return {x, y, x + w, y + h};
}

}  // namespace

area surface::reach(const drawing& d) const {
  switch (d.k) {
    case drawing::kind::copy:
    case drawing::kind::or_:
    case drawing::kind::and_:
      return clipped(d.x, d.y, d.w, d.h, d.sx, d.sy, *this, *d.src);
    case drawing::kind::or_and: {
      area a = clipped(d.x, d.y, d.w, d.h, d.mx, d.my, *this, *d.src);
      a.add(clipped(d.x, d.y, d.w, d.h, d.sx, d.sy, *this, *d.src));
      return a;
    }
    case drawing::kind::mirrored:
      if (d.src->empty() || d.w <= 0) return {};
      return area{0, 0, std::min(d.w, width_), std::min(d.src->height(), height_)}.cut_to(whole());
    case drawing::kind::fill:
      return area{d.x, d.y, d.x + d.w, d.y + d.h}.cut_to(whole());
    case drawing::kind::text:
      break;
  }
  return {};
}

void surface::blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  perform(drawing::of(drawing::kind::or_, &src, x, y, w, h, sx, sy));
}

void surface::blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  perform(drawing::of(drawing::kind::and_, &src, x, y, w, h, sx, sy));
}

void surface::blit_or_and(int x, int y, int w, int h, const surface& src, int mx, int my, int sx, int sy) {
  perform(drawing::of(drawing::kind::or_and, &src, x, y, w, h, sx, sy, mx, my));
}

void surface::blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy) {
  perform(drawing::of(drawing::kind::copy, &src, x, y, w, h, sx, sy));
}

void surface::copy_mirrored(const surface& src, int dest_width) {
  perform(drawing::of(drawing::kind::mirrored, &src, 0, 0, dest_width, 0));
}

void surface::fill_rect(int x, int y, int w, int h, pixel colour) {
  drawing d = drawing::of(drawing::kind::fill, nullptr, x, y, w, h);
  d.colour = colour;
  perform(std::move(d));
}

void surface::blend_coverage(int x, int y, int w, const std::vector<uint8_t>& coverage, pixel colour) {
  if (w <= 0) return;
  const int h = static_cast<int>(coverage.size() / static_cast<size_t>(w));
  const area cut = area{x, y, x + w, y + h}.cut_to(whole());
  if (cut.empty()) return;
  // A print's own blends are remembered as its text; any other forgets how the pixels were made.
  before_write(!printing_);
  if (printing_) print_touched_.add(cut);
  area changed;
  const pixel solid = 0xFF000000u | colour;
  for (int r = cut.y0; r < cut.y1; ++r) {
    pixel* d = pixels_.data() + static_cast<size_t>(r) * width_;
    const uint8_t* a = coverage.data() + static_cast<size_t>(r - y) * w + (cut.x0 - x);
    pixel differs = 0;
    for (int col = cut.x0; col < cut.x1; ++col) {
      const uint32_t alpha = a[col - cut.x0];
      if (alpha == 0) continue;
      const pixel under = d[col];
      // Most of a line's pixels are covered wholly or not at all.
      if (alpha == 255) {
        d[col] = solid;
      } else {
        auto mix = [&](int shift) {
          const uint32_t fg = (colour >> shift) & 0xFF, bg = (under >> shift) & 0xFF;
          return ((fg * alpha + bg * (255 - alpha) + 127) / 255) << shift;
        };
        d[col] = 0xFF000000u | mix(16) | mix(8) | mix(0);
      }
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
  if (font_ != nullptr && !text.empty()) {
    drawing d = drawing::of(drawing::kind::text, nullptr, print_x_, print_y_, 0, 0);
    d.colour = text_colour_;
    d.face = font_;
    d.face_identity = font_->identity();
    d.text = text;
    perform(std::move(d));
  }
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
  // A frame ends here: drawings not made again since the last clear() are gone from the picture.
  settle();
  end_pending();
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
  settle();
  for (int r = a.y0; r < a.y1; ++r)
    std::memcpy(out + static_cast<ptrdiff_t>(r - oy) * stride + (a.x0 - ox),
                pixels_.data() + static_cast<size_t>(r) * width_ + a.x0,
                static_cast<size_t>(a.width()) * sizeof(pixel));
  // A box's own boxes are cut to it.
  for (const child& c : children_) {
    if (!c.visible) continue;
    const area inside = a.moved(-c.x, -c.y).cut_to(c.box->whole());
    if (!inside.empty()) c.box->compose_into(inside, out, stride, ox - c.x, oy - c.y);
  }
}

void surface::present_onto(surface& screen, std::vector<area>& parts, std::vector<pixel>& scratch) {
  parts.clear();
  take_composed_changes(parts);
  if (screen.width() != width_ || screen.height() != height_) {
    screen = composed();
    parts.assign(1, whole());
    return;
  }
  size_t sent = 0;
  for (area part : parts) {
    const area composed_at = part;
    scratch.resize(static_cast<size_t>(part.width()) * part.height());
    compose_area(part, scratch.data());
    auto composed_row = [&](int y) {
      return scratch.data() + static_cast<size_t>(y - composed_at.y0) * composed_at.width();
    };
    const size_t row_bytes = static_cast<size_t>(part.width()) * sizeof(pixel);
    {
      const reader on_screen(screen);
      auto shown_row = [&](int y) { return on_screen.row(y) + part.x0; };
      while (!part.empty() && std::memcmp(composed_row(part.y0), shown_row(part.y0), row_bytes) == 0)
        ++part.y0;
      while (!part.empty() && std::memcmp(composed_row(part.y1 - 1), shown_row(part.y1 - 1), row_bytes) == 0)
        --part.y1;
    }
    if (part.empty()) continue;
    const writer to_screen(screen);
    for (int y = part.y0; y < part.y1; ++y)
      std::memcpy(to_screen.row(y) + part.x0, composed_row(y), row_bytes);
    parts[sent++] = part;
  }
  parts.resize(sent);
}

}  // namespace platform
