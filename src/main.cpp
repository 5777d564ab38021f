// Quillomar: starts the real host and runs the game in the current working directory.
#include <cstdio>
#include <exception>
#include <memory>

#include "core/art.h"
#include "core/game.h"
#include "flow/start.h"
#include "platform/sdl/png_picture.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/ttf_font.h"

namespace {

// The window tells the player in the game's language; the terminal keeps one line in English.
void report_picture_error(platform::sdl_host& host, const platform::picture_error& e, bool at_start_up) {
  host.report_error(
      platform::picture_report(e, at_start_up),
      std::string(at_start_up ? "Quillomar could not start: " : "Quillomar stopped: ") + e.what());
}

}  // namespace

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
    const platform::ttf_font text_font = platform::ttf_font::open_default(19);
    const platform::ttf_font heading_font = platform::ttf_font::open_default(64);
    const platform::ttf_font line_font = platform::ttf_font::open_default(48);
    core::game g(*host);
    core::attach_window_pictures(g, &text_font);
    g.ending_heading_font = &heading_font;
    g.ending_line_font = &line_font;
    // The title shows while the other pictures are read; a missing or wrong picture found later is
    // still the start-up error it would have been, and one read after them fails in play.
    const platform::png_loader pictures;
    try {
      core::start_loading_art(g, pictures);
      started = true;
      return flow::run_program(g);
    } catch (const platform::picture_error& e) {
      report_picture_error(*host, e, !g.pics.start_up_loaded);
      return 1;
    }
  } catch (const std::exception& e) {
    host->report_error(std::string(started ? "Quillomar stopped: " : "Quillomar could not start: ") +
                       e.what());
    return 1;
  }
}
