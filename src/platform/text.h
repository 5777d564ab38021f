// The game's one typeface, as the game draws with it; the host side provides the face itself.
#pragma once

#include <string>

#include "platform/surface.h"
#include "platform/text_cache.h"

namespace platform {

class font {
 public:
  virtual ~font() = default;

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
  mutable kept_lines kept_;
};

}  // namespace platform
