// What the story scenes' dialogue loops share: a page's lines and the start of a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"

namespace story {

using page_lines = std::vector<std::string>;

// The frame's wait, pump, page turn and release check, in that order; returns whether the page
// turned (scene_page is then one higher and pic_menu was cleared).
bool scene_frame_turn(core::game& g, uint8_t& scene_page);

// The lines of a page; a page past the table (the scene's end) has none.
const page_lines& lines_of(const std::vector<page_lines>& pages, uint8_t scene_page);

}  // namespace story
