// The party screen: the six slots, the cursor over the occupied ones, and the way into the details.
#include <array>
#include <string>

#include "core/numbers.h"
#include "core/services.h"
#include "core/species_table.h"
#include "screens/party_details.h"
#include "screens/screens.h"

namespace screens {

namespace {

using core::key;
using platform::window_id;

constexpr std::array<int16_t, 4> triangle_x = {88, 249, 402, 559};

int species_id(const core::monster_record& m) {
  return static_cast<int>(m.species.rounded());
}

void draw_party_slot(core::game& g, uint8_t slot) {
  const core::monster_record& m = g.party[slot];
  const int id = species_id(m);
  const core::species_entry& sp = core::species_of(id);
  const int w = sp.sprite_width;
  const int h = sp.sprite_height;
  platform::surface& map = g.pics.pic_map;

  // Centred on 102 + 157 x slot, standing on y 170.
  const int left = static_cast<int>(core::round_half_even((slot + 1) * 146 - w / 2.0 - (4 - slot) * 11));
  core::draw_sprite(map, left, 170 - h, w, h, g.pics.pic_monster[static_cast<size_t>(id)], 0, 0, h);

  const int text_x = static_cast<int>(core::round_half_even(left + w / 2.0 - 50));
  map.print_at(text_x, 200, std::string(sp.name));
  print_level_and_abilities(map, m, " 知力　: ");
}

bool occupied(const core::game& g, int slot) {
  return !g.party[static_cast<size_t>(slot)].empty();
}

enum class party_exit : uint8_t { main_loop, details };

// One visit of the party screen, from its entry until X or Z.
party_exit run_party_screen(core::game& g, uint8_t& selected_slot) {
  platform::surface& map = g.pics.pic_map;
  platform::surface& menu = g.pics.pic_menu;
  menu.clear();
  selected_slot = 0;
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true, .release_x = true});

    map.clear();
    for (uint8_t party_draw_slot = 0; party_draw_slot < core::party_size; ++party_draw_slot)
      if (occupied(g, party_draw_slot)) draw_party_slot(g, party_draw_slot);
    const int16_t party_cursor_x = triangle_x[selected_slot];
    core::draw_triangle_cursor(g, map, party_cursor_x, 20);

    if (core::key_was_pressed(g, key::left) && selected_slot > 0 && occupied(g, selected_slot - 1)) {
      --selected_slot;
      core::play_sound(g, core::sound::cursor);
    }
    if (core::key_was_pressed(g, key::right) && selected_slot < 3 && occupied(g, selected_slot + 1)) {
      ++selected_slot;
      core::play_sound(g, core::sound::cursor);
    }
    if (core::take_z_press(g)) {
      core::play_sound(g, core::sound::confirm);
      return party_exit::details;
    }
    g.host.present(window_id::frm_main);

    // Antialiased text printed over itself grows heavier every frame; cleared first, the message
    // looks as printed once, as its reprint in place is meant to, and an idle frame repeats it.
    menu.clear();
    core::draw_guide_portrait(g);
    menu.print_at(130, 40, "所持しているモンスターの中で選抜した４体のモンス");
    menu.print("ターを見ることができます。");
    menu.print("方向キーで選択し、Ｚで詳細を表示します。");
    g.host.present(window_id::frm_main);

    if (core::take_x_press(g)) {
      core::play_sound(g, core::sound::cancel);
      map.clear();
      return party_exit::main_loop;
    }
  }
}

}  // namespace

core::next_screen show_party(core::game& g) {
  // The details always come back here, so one loop keeps every trip between them flat.
  for (;;) {
    uint8_t selected_slot = 0;
    if (run_party_screen(g, selected_slot) == party_exit::main_loop) return {};
    show_party_details(g, selected_slot);
  }
}

}  // namespace screens
