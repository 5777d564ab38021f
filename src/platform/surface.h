// A drawing surface: a window's client area, a picture box on it, or a hidden sheet. It keeps its
// own 32-bit pixels, an optional background picture that clear() restores, a text style with a
// print position, and a record of the lines printed since the last clear (tests read texts there).
// It also remembers where it was drawn on, so that clear() and presenting touch only those parts.
//
// The drawing memo. A surface remembers the drawings that made its pixels since the last clear():
// each as it was asked for, its picture named by address and the generation of that picture's
// pixels, its font by the font's identity. A frame that draws the same again after a clear() keeps
// the pixels instead of drawing; the first drawing that differs, any read of the pixels, and the
// frame's end (take_composed_changes, as a window is presented) make the pixels what that frame
// drew. A drawing that reads a picture which is then written before the frame ends is drawn first,
// from the picture as it was. Its rules:
//  - Pixels change only through the drawing calls, set(), and a writer. A writer forgets what the
//    memo knew of the surface, and counts all of it as changed when it ends; its row pointers are
//    good only while it lives.
//  - A reader's row pointers show the pixels as they are while it lives: the surface keeps no
//    pixels waiting on a frame while read that way.
//  - A surface is used by one thread at a time, and a picture is not written on one thread while a
//    surface that drew from it on another is still in that frame: handing surfaces to another
//    thread needs the usual synchronisation (a join, a future's result). A write that finds a
//    surface of another thread waiting on it ends the program with a message rather than show
//    wrong pixels.
//  - set_drawing_memo(false) draws every drawing for real, for tests that compare the two.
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

  // One pixel at a time, for tests and tools; pixel loops go through a reader or a writer.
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
  // A copy of all the pixels, row after row.
  std::vector<pixel> pixels() const {
    settle();
    return pixels_;
  }
  area whole() const { return {0, 0, width_, height_}; }

  // Reads whole rows: row(y) is row y's pixels, left to right, as they are while the reader lives.
  class reader {
   public:
    explicit reader(const surface& s) : s_(s) {
      s.make_real();
      ++s.readers_;
    }
    ~reader() { --s_.readers_; }
    reader(const reader&) = delete;
    reader& operator=(const reader&) = delete;
    const pixel* row(int y) const { return s_.pixels_.data() + static_cast<size_t>(y) * s_.width_; }

   private:
    const surface& s_;
  };
  // Writes whole rows: row(y) may reach any pixel of the surface. What the memo knew of the surface
  // is forgotten when the writer starts, and all of it counts as changed when the writer ends.
  class writer {
   public:
    explicit writer(surface& s) : s_(s) {
      s.settle();
      s.before_write(true);
      ++s.writers_;
    }
    ~writer() {
      --s_.writers_;
      s_.mark(s_.whole());
    }
    writer(const writer&) = delete;
    writer& operator=(const writer&) = delete;
    pixel* row(int y) const { return s_.pixels_.data() + static_cast<size_t>(y) * s_.width_; }

   private:
    surface& s_;
  };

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
  // boxes. A box is a child of one surface only. A frame ends here, for this surface and its boxes.
  void take_composed_changes(std::vector<area>& parts);
  // The part `a` of composed() written to `out`, a.width() pixels a row.
  void compose_area(const area& a, pixel* out) const;
  // Brings `screen`, a window's copy of what it last showed, up to composed() and leaves in `parts`
  // what changed on it: each part take_composed_changes gives, cut to the rows that differ from the
  // screen's (most frames of a waiting screen draw the same picture again). A screen of another
  // size is made afresh, its one part the whole. `scratch` is kept between calls.
  void present_onto(surface& screen, std::vector<area>& parts, std::vector<pixel>& scratch);

  // Off, every surface draws every drawing for real and keeps nothing waiting: what the memo saves
  // must look the same. For tests; set before drawing.
  static void set_drawing_memo(bool on);
  static bool drawing_memo();

 private:
  // One drawing as it was asked for, and what it touched. Pictures are told apart by their address
  // and the generation of their pixels, so the same sheet with a pixel changed is another picture;
  // fonts by their identity, so a font replaced at the same address is another font.
  struct drawing {
    enum class kind : uint8_t { copy, or_, and_, or_and, mirrored, fill, text };
    kind k = kind::fill;
    const surface* src = nullptr;
    uint64_t src_generation = 0;
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0, mx = 0, my = 0;
    pixel colour = 0;
    const font* face = nullptr;
    uint64_t face_identity = 0;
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
             colour == o.colour && face_identity == o.face_identity && text == o.text;
    }
  };
  // The one path of every drawing call: skipped when the surface already holds its result, else
  // drawn and remembered.
  void perform(drawing&& d);
  // Decides whether `d` can be skipped because the surface already holds its result; when not,
  // makes the pixels real so that it can be drawn.
  bool repeats(drawing& d);
  // Notes a drawing just done.
  void remember(drawing&& d);
  // Draws `d` on the pixels; returns whether what it wrote hides what was under it.
  bool redo(const drawing& d);
  // The pixels a drawing other than text may write, clipped.
  area reach(const drawing& d) const;
  // Pixels may wait on a frame (kept after a clear() until a drawing differs) only while nothing
  // reads or writes them through a reader or a writer.
  bool may_wait() const { return readers_ == 0 && writers_ == 0; }
  // Before pixels change: whoever skipped a drawing that reads this surface draws for real first;
  // `forget` also forgets how the pixels were made.
  void before_write(bool forget) {
    if (watchers_.load(std::memory_order_relaxed) != 0) settle_dependents();
    if (forget && !printing_ && (remembering_ || pending_)) forget_drawings();
  }
  void settle_dependents() const;
  // Notes that this surface, waiting on a frame, skipped a drawing that reads `src`.
  void watch(const surface& src);
  // Every field that a copy or a move carries; the copy and the moves differ only in what they
  // settle first and leave behind.
  template <class from>
  void take_state(from&& other);
  void forget_drawings();
  // Makes the pixels what the drawings since the last clear() say, when they are not yet.
  void settle() const {
    if (pending_ && matched_ < drawings_.size()) const_cast<surface*>(this)->redraw();
  }
  // Settles, and keeps nothing waiting: the pixels are the truth until the next clear().
  void make_real() const {
    settle();
    const_cast<surface*>(this)->end_pending();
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
  mutable int readers_ = 0;
  int writers_ = 0;
  // Pictures this surface skipped drawings from while waiting on a frame; each counts it among its
  // watchers until the frame is drawn.
  std::vector<const surface*> watching_;
  // Surfaces waiting on a frame that skipped a drawing reading this one.
  mutable std::atomic<uint32_t> watchers_{0};
};

}  // namespace platform
