// A message page that a waiting screen draws again every frame without clearing it.
#pragma once

#include <utility>
#include <vector>

#include "platform/surface.h"

namespace screens {

// Text blended over itself grows heavier with each print, so such a page changes for a while
// after it is first drawn; once a frame's drawing leaves every pixel as it was, drawing it again
// can change nothing. From then on the page is left as it is and a waiting frame does no pixel
// work on it. Nothing else may draw on the page while it is reprinted.
class reprinted_page {
 public:
  explicit reprinted_page(platform::surface& page) : page_(page) {}

  // Runs `draw` on the page unless an earlier frame's drawing changed no pixel of it.
  template <class Draw>
  void draw(Draw&& draw) {
    if (settled_) return;
    // Comparing the page costs about as much as drawing it, so only some frames look.
    const bool look = ++frames_ % frames_per_look == 0;
    if (look) {
      const std::vector<platform::pixel>& pixels = std::as_const(page_).pixels();
      before_.assign(pixels.begin(), pixels.end());
    }
    std::forward<Draw>(draw)();
    if (look && std::as_const(page_).pixels() == before_) {
      settled_ = true;
      before_ = {};
    }
  }

 private:
  platform::surface& page_;
  std::vector<platform::pixel> before_;
  bool settled_ = false;
  static constexpr unsigned frames_per_look = 4;
  unsigned frames_ = 0;
};

}  // namespace screens
