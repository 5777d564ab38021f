// The shared state of one run of the game, and how the windows hold their pictures and text styles.
#include "core/game.h"

namespace core {

game::game(platform::host& h) : host(h) {}

void attach_window_pictures(game& g, const platform::font* text_font) {
  using platform::white;
  window_pictures& p = g.pics;
  // The upper panel sits centred above the message window.
  g.frm_main().add_child(p.pic_map, 30, 24);
  g.frm_main().add_child(p.pic_menu, 22, 424);
  g.frm_battle().add_child(p.pic_states1, 16, 8);
  g.frm_battle().add_child(p.pic_states2, 400, 8);
  g.frm_battle().add_child(p.pic_menu1, 16, 416);
  g.frm_battle().add_child(p.pic_menu2, 256, 416);
  for (platform::surface* s : {&p.pic_menu, &p.pic_states1, &p.pic_states2, &p.pic_menu1, &p.pic_menu2})
    s->set_text_style(text_font, white);
  p.pic_map.set_text_style(text_font, platform::black);
  for (int w = 0; w < platform::window_count; ++w)
    g.window(static_cast<platform::window_id>(w)).set_text_style(text_font, white);
}

}  // namespace core
