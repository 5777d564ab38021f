// The pages of a story scene, one frame at a time, and the choice of which scene plays.
#include "core/services.h"
#include "story/scene_frame.h"
#include "story/story.h"

namespace story {

namespace {

// The frame's wait, pump, page turn and release check, in that order.
void scene_frame_turn(core::game& g, uint8_t& scene_page) {
  core::open_frame(g, {.order = core::frame_order::wait_then_pump});
  if (core::advance_page(g)) ++scene_page;
  core::release_z_latch_if_up(g);
}

}  // namespace

const page_lines& lines_of(const std::vector<page_lines>& pages, uint8_t scene_page) {
  static const page_lines none;
  return scene_page < pages.size() ? pages[scene_page] : none;
}

void run_dialogue_pages(core::game& g, const std::vector<page_lines>& pages,
                        const std::function<core::portrait(uint8_t)>& who,
                        const std::function<void(uint8_t)>& after_lines) {
  uint8_t scene_page = 0;
  for (;;) {
    scene_frame_turn(g, scene_page);
    core::dialogue_page(g, lines_of(pages, scene_page), who ? who(scene_page) : core::portrait::guide);
    g.host.present(platform::window_id::frm_main);
    if (after_lines) after_lines(scene_page);
    if (scene_page == pages.size()) return;
  }
}

core::next_screen run_scene(core::game& g, core::scene_id scene) {
  switch (scene) {
    case core::scene_id::colosseum_victory:
      return play_colosseum_victory_scene(g);
    case core::scene_id::champion_reveal:
      return play_champion_reveal_scene(g);
    case core::scene_id::champion_defeat:
      return play_champion_defeat_scene(g);
    case core::scene_id::final_victory:
      return play_final_victory_scene(g);
    case core::scene_id::none:
      break;
  }
  return {};
}

}  // namespace story
