// A drawing surface: a window's client area, a picture box on it, or a hidden sheet. It keeps its
// own 32-bit pixels, an optional background picture that clear() restores, a text style with a
// print position, and a record of the lines printed since the last clear (tests read texts there).
// It also remembers where it was drawn on, so that clear() and presenting touch only those parts,
// and which drawings made its pixels, so that a frame drawing the same again costs no pixel work.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class font;

// 0xAARRGGBB with the alpha byte always 0xFF, so OR and AND keep it.
using pixel = uint32_t;
inline constexpr pixel white = 0xFFFFFFFF;
inline constexpr pixel black = 0xFF000000;
inline constexpr pixel rgb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (pixel{r} << 16) | (pixel{g} << 8) | pixel{b};
}

// A rectangle from (x0, y0) up to but not including (x1, y1); empty when it has no pixel.
struct area {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  // The smallest rectangle holding both.
  void add(const area& a);
  area cut_to(const area& a) const;
  area moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  bool operator==(const area&) const = default;
};

struct printed_line {
  int x = 0;
  int y = 0;
  std::string text;
};

class surface {
 public:
  surface() = default;
  surface(int width, int height, pixel fill = black);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  surface(const surface& other);
  surface(surface&& other) noexcept;
  surface& operator=(const surface& other);
  surface& operator=(surface&& other) noexcept;
  ~surface();

  pixel at(int x, int y) const {
    settle();
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }
  // A single pixel is not a remembered drawing: the surface forgets how its pixels were made.
  void set(int x, int y, pixel p) {
    settle();
    pixel& at = pixels_[static_cast<size_t>(y) * width_ + x];
    if (at == p) return;
    before_write(true);
    at = p;
    mark({x, y, x + 1, y + 1});
  }
  const std::vector<pixel>& pixels() const {
    settle();
    return pixels_;
  }
  // Row y's pixels, left to right: for copying whole rows. The pointer may reach any row, so
  // asking for a writable one counts as drawing on the whole surface.
  pixel* row(int y) {
    before_write(true);
    mark(whole());
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const pixel* row(int y) const {
    settle();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  area whole() const { return {0, 0, width_, height_}; }

  // The background picture that clear() restores; it is drawn from the top left and cut to the
  // surface (a picture larger than its box shows its top-left part).
  void set_picture(const surface& picture);
  void set_picture(surface&& picture);
  // Several boxes may show one picture held once.
  void set_picture(std::shared_ptr<const surface> picture);
  void set_fill(pixel fill);
  // Back to the picture (or the fill), print position to the top left, printed lines forgotten.
  // The pixels are restored only when what is drawn next differs from what was drawn before.
  void clear();

  // The two raster operations of the sprite rule, each clipped on both sides: a rectangle that
  // reaches past the source or this surface never reads or writes outside either.
  void blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy);
  void blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy);
  // Both in one pass, as a sprite is drawn: the rectangle at (mx, my) of `src` ORed on, then the one
  // at (sx, sy) ANDed on; the same pixels as blit_or then blit_and.
  void blit_or_and(int x, int y, int w, int h, const surface& src, int mx, int my, int sx, int sy);
  // A plain copy (the picture replaces what is there), clipped the same way.
  void blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy);
  // The whole of `src` copied mirrored left to right onto (0, 0), stretched to dest_width x
  // src.height(); the opponent's sprite is drawn from such a copy.
  void copy_mirrored(const surface& src, int dest_width);
  void fill_rect(int x, int y, int w, int h, pixel colour);
  // `colour` over what is there, each pixel by its coverage (0 to 255) in `coverage`, a rectangle
  // `w` wide with its top left at (x, y); clipped to this surface. Remembered as a drawing only as
  // part of a print().
  void blend_coverage(int x, int y, int w, const std::vector<uint8_t>& coverage, pixel colour);

  // Text: one line per print at the print position, then the position moves one line down.
  void set_text_style(const font* f, pixel colour);
  void set_print_position(int x, int y) {
    print_x_ = x;
    print_y_ = y;
  }
  int print_x() const { return print_x_; }
  int print_y() const { return print_y_; }
  void print(const std::string& text);
  void print_at(int x, int y, const std::string& text) {
    set_print_position(x, y);
    print(text);
  }
  static constexpr int line_height = 19;
  const std::vector<printed_line>& printed() const { return printed_; }
  // All printed texts joined by newlines, for tests and error messages.
  std::string printed_text() const;

  // Picture boxes shown on top of this surface when its window is presented.
  struct child {
    surface* box;
    int x;
    int y;
    bool visible;
  };
  void add_child(surface& box, int x, int y);
  void set_child_visible(const surface& box, bool visible);
  const std::vector<child>& children() const { return children_; }
  // This surface with its visible children on top, as the player sees it.
  surface composed() const;
  // The parts of composed() that may differ from when this was last asked, or from the start, one
  // for this surface and one for each box, appended to `parts`; asking forgets them, here and in the
  // boxes. A box is a child of one surface only.
  void take_composed_changes(std::vector<area>& parts);
  // The part `a` of composed() written to `out`, a.width() pixels a row.
  void compose_area(const area& a, pixel* out) const;

 private:
  // One drawing as it was asked for, and what it touched. Pictures are told apart by their address
  // and the generation of their pixels, so the same sheet with a pixel changed is another picture.
  struct drawing {
    enum class kind : uint8_t { copy, or_, and_, or_and, mirrored, fill, text };
    kind k = kind::fill;
    const surface* src = nullptr;
    uint64_t src_generation = 0;
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0, mx = 0, my = 0;
    pixel colour = 0;
    const font* face = nullptr;
    std::string text;
    area touched;         // the pixels it may have written, clipped
    bool opaque = false;  // what it wrote does not depend on what was under it
    static drawing of(kind k, const surface* src, int x, int y, int w, int h, int sx = 0, int sy = 0,
                      int mx = 0, int my = 0) {
      drawing d;
      d.k = k;
      d.src = src;
      d.x = x;
      d.y = y;
      d.w = w;
      d.h = h;
      d.sx = sx;
      d.sy = sy;
      d.mx = mx;
      d.my = my;
      return d;
    }
    bool same_as(const drawing& o) const {
      return k == o.k && src == o.src && src_generation == o.src_generation && x == o.x && y == o.y &&
             w == o.w && h == o.h && sx == o.sx && sy == o.sy && mx == o.mx && my == o.my &&
             colour == o.colour && face == o.face && text == o.text;
    }
  };
  // Decides whether `d` can be skipped because the surface already holds its result; when not,
  // makes the pixels real so that it can be drawn.
  bool repeats(drawing& d);
  // Notes a drawing just done.
  void remember(drawing&& d);
  void redo(const drawing& d);
  // Before pixels change: whoever skipped a drawing that reads this surface draws for real first;
  // `forget` also forgets how the pixels were made.
  void before_write(bool forget) {
    if (watched_.load(std::memory_order_relaxed)) settle_dependents();
    if (forget && !printing_ && (remembering_ || pending_)) forget_drawings();
  }
  void settle_dependents();
  // Every field that a copy or a move carries; the copy and the moves differ only in what they
  // settle first and leave behind.
  template <class from>
  void take_state(from&& other);
  void forget_drawings();
  // Makes the pixels what the drawings since the last clear() say, when they are not yet.
  void settle() const {
    if (pending_ && matched_ < drawings_.size()) const_cast<surface*>(this)->redraw();
  }
  void redraw();
  void end_pending();
  void restore_background();
  uint64_t generation() const;

  void raw_blit_or(int x, int y, int w, int h, const surface& src, int sx, int sy);
  void raw_blit_and(int x, int y, int w, int h, const surface& src, int sx, int sy);
  bool raw_blit_or_and(int x, int y, int w, int h, const surface& src, int mx, int my, int sx, int sy);
  void raw_blit_copy(int x, int y, int w, int h, const surface& src, int sx, int sy);
  void raw_copy_mirrored(const surface& src, int dest_width);
  void raw_fill_rect(int x, int y, int w, int h, pixel colour);
  void raw_print(const drawing& d);

  // Notes pixels changed: clear() restores them and the next present looks at them. Pixels written
  // with what they already held are not noted, so a page drawn again unchanged costs no present.
  void mark(const area& a) {
    if (a.empty()) return;
    drawn_.add(a);
    changed_.a.add(a);
    new_generation_ = true;
  }
  // Clips once, hands each row's destination and source runs to `op`, and notes the rows it says
  // it changed; returns the clipped rectangle.
  template <typename RowOp>
  area blit_rows(int x, int y, int w, int h, const surface& src, int sx, int sy, RowOp op);
  // Writes the part `a` (this surface's coordinates) of this surface and its visible children to
  // `out`, whose pixel (0, 0) is this surface's (ox, oy), `stride` pixels a row.
  void compose_into(const area& a, pixel* out, int stride, int ox, int oy) const;

  int width_ = 0;
  int height_ = 0;
  pixel fill_ = black;
  std::vector<pixel> pixels_;
  std::shared_ptr<const surface> picture_;
  const font* font_ = nullptr;
  pixel text_colour_ = white;
  int print_x_ = 0;
  int print_y_ = 0;
  std::vector<printed_line> printed_;
  std::vector<child> children_;
  area drawn_;  // written since the last clear(), in this surface's coordinates
  // Written, or children shown, hidden or added, since the last present. A surface made, copied or
  // moved is new all over to the window that shows it.
  struct change_record {
    static constexpr area everything{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
    area a = everything;
    change_record() = default;
    change_record(const change_record&) {}
    change_record& operator=(const change_record&) {
      a = everything;
      return *this;
    }
  };
  change_record changed_;

  // The drawings since the last clear() that made the pixels, when `remembering_`: the pixels are
  // the background with these drawn over it in order. After a clear() the pixels are kept while the
  // same drawings come again (`pending_`, `matched_` of them so far); the first that differs, or a
  // read, makes them real.
  std::vector<drawing> drawings_;
  bool remembering_ = true;
  bool pending_ = false;
  size_t matched_ = 0;
  bool printing_ = false;  // inside print(): the blends are the text's own
  area print_touched_;
  mutable uint64_t generation_ = 0;
  mutable bool new_generation_ = true;
  // A surface that skipped a drawing reading this one is waiting to know whether to draw it.
  mutable std::atomic<bool> watched_{false};
};

}  // namespace platform
