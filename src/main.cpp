// Quillomar: starts the real host and runs the game in the current working directory.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "core/art.h"
#include "core/game.h"
#include "flow/start.h"
#include "platform/image.h"
#include "platform/sdl/sdl_host.h"
#include "platform/text.h"

int main() {
  std::unique_ptr<platform::sdl_host> host;
  try {
    host = std::make_unique<platform::sdl_host>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Quillomar could not start: %s\n", e.what());
    return 1;
  }
  bool started = false;
  try {
    const platform::font text_font = platform::font::open_default(19);
    const platform::font heading_font = platform::font::open_default(64);
    const platform::font line_font = platform::font::open_default(48);
    core::game g(*host);
    core::attach_window_pictures(g, &text_font);
    g.ending_heading_font = &heading_font;
    g.ending_line_font = &line_font;
    // The title shows while the other pictures are read; a missing or wrong picture found later is
    // still the start-up error it would have been.
    core::start_loading_art(g);
    started = true;
    return flow::run_program(g);
  } catch (const std::exception& e) {
    const bool start_up = !started || dynamic_cast<const platform::picture_error*>(&e) != nullptr;
    host->report_error(std::string(start_up ? "Quillomar could not start: " : "Quillomar stopped: ") +
                       e.what());
    return 1;
  }
}
