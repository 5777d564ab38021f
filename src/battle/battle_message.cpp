// The battle's message window: how each part of the battle prints its lines.
#include "battle/battle_message.h"

#include "core/services.h"

namespace battle {

void clear_message(core::game& g) {
  g.pics.pic_menu2.clear();
  g.pics.pic_menu2.set_print_position(40, 40);
}

void print_message(core::game& g, const std::string& line) {
  g.pics.pic_menu2.print_at(40, g.pics.pic_menu2.print_y(), line);
}

void show_and_wait(core::game& g, int32_t ms) {
  g.host.present(platform::window_id::frm_battle);
  core::wait_ms(g, ms);
}

}  // namespace battle
