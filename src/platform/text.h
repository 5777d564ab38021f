// The game's one typeface, as the game draws with it; the host side provides the face itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/text_cache.h"

namespace platform {

class font {
 public:
  font() = default;
  // A copy, or a font assigned over, is another font: it gets an identity of its own and keeps no
  // lines from before.
  font(const font&) {}
  font& operator=(const font&) {
    identity_ = next_identity();
    kept_ = {};
    return *this;
  }
  virtual ~font() = default;

  // Tells this font apart from every other, one made later at the same address included: a
  // surface remembers a printed line by its font's identity.
  uint64_t identity() const { return identity_; }

  // Draws one line of UTF-8 text with its top left at (x, y), blending over what is there.
  virtual void draw(surface& dest, int x, int y, const std::string& text, pixel colour) const = 0;
  // Width in pixels of one line of UTF-8 text, for centring it.
  virtual int text_width(const std::string& text) const = 0;
  virtual int pixel_size() const = 0;

  // Draws as draw() does, from the line's shape kept after its first drawing: a waiting screen
  // prints the same lines every frame.
  void draw_kept(surface& dest, int x, int y, const std::string& text, pixel colour) const {
    kept_.draw(dest, *this, x, y, text, colour);
  }

 private:
  static uint64_t next_identity() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  uint64_t identity_ = next_identity();
  mutable kept_lines kept_;
};

}  // namespace platform
