#include "battle/battle_message.h"

namespace battle {

void clear_message(core::game& g) {
  g.pics.pic_menu2.clear();
  g.pics.pic_menu2.set_print_position(40, 40);
}

void print_message(core::game& g, const std::string& line) {
  g.pics.pic_menu2.print_at(40, g.pics.pic_menu2.print_y(), line);
}

}  // namespace battle
