// What the story scenes' dialogue loops share: a page's lines and the run of pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/services.h"

namespace story {

using page_lines = std::vector<std::string>;

// The lines of a page; a page past the table (the scene's end) has none.
const page_lines& lines_of(const std::vector<page_lines>& pages, uint8_t scene_page);

// A scene's run of pages, one frame at a time: the page turn, the page's portrait (`who`, the
// guide's when not given) and lines, then `after_lines` in every frame of the page. Returns in the
// frame of the press that turns past the last page.
void run_dialogue_pages(core::game& g, const std::vector<page_lines>& pages,
                        const std::function<core::portrait(uint8_t)>& who = {},
                        const std::function<void(uint8_t)>& after_lines = {});

}  // namespace story
