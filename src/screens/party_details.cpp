// The details page of one party monster.
#include "screens/party_details.h"

#include <array>
#include <string>

#include "core/numbers.h"
#include "core/services.h"
#include "core/species_table.h"
#include "core/technique_table.h"

namespace screens {

namespace {

using core::key;
using platform::window_id;

// Technique rows are 1..5; the row of "先頭に移動" comes after them.
constexpr int move_row = 6;
// Height of the ball cursor for each details row. Rows count from 1, so entry 0 only pads the
// array and lets the row number index it directly; entry 6 belongs to the move row.
constexpr std::array<int, 7> ball_y = {0, 73, 112, 151, 189, 228, 249};

// `k` is a row number, 1..5, one more than the array index. A 0 would wrap round to a huge index.
int technique_id(const core::monster_record& m, int k) {
  return static_cast<int>(m.technique[static_cast<size_t>(k - 1)].rounded());
}
// Id 0 marks an empty slot.
bool technique_filled(const core::monster_record& m, int k) {
  return technique_id(m, k) != 0;
}

// Progress to the next level in whole percent: 50 of 150 is 33.3 and shows as 33.
std::string exp_percent(const core::monster_record& m) {
  // No monster in play has a threshold of 0; such a record shows 0 rather than dividing by it.
  if (m.exp_threshold <= core::fixed4{0}) return "0";
  return std::to_string(core::int_part(m.exp.to_double() / m.exp_threshold.to_double() * 100));
}

void print_abilities(core::game& g, const core::monster_record& m, uint8_t shown_species) {
  platform::surface& map = g.pics.pic_map;
  map.print_at(220, 70, std::string(core::species_of(shown_species).name));
  map.print("");
  print_level_and_abilities(map, m, " 知力  : ");
  map.print("");
  map.print("EXP : " + m.exp.to_string());
  map.print("レベルアップに必要なEXP : " + m.exp_threshold.to_string());
  map.print("レベルアップまで : " + (m.exp_threshold - m.exp).to_string());
  map.print("現在のEXP : " + exp_percent(m) + "％");
}

// Prints the names down to the first empty slot and updates the last technique row; with all
// five filled the row keeps its value, and the cursor rules reach row 5 through their own test.
void print_techniques(core::game& g, const core::monster_record& m, int& last_technique_row) {
  platform::surface& map = g.pics.pic_map;
  map.set_print_position(440, 70);
  for (int k = 1; k <= 5; ++k) {
    map.print(std::string(core::technique_of(technique_id(m, k)).name));
    map.print("");
    // Tested after printing, so the first empty slot's name, that of technique 0, is printed too.
    // With slots 1 to 3 filled the loop stops at k = 4 and the last row is 3.
    if (!technique_filled(m, k)) {
      last_technique_row = k - 1;
      break;
    }
  }
}

void print_technique_panel(core::game& g, int technique) {
  const core::technique_entry& t = core::technique_of(technique);
  platform::surface& menu = g.pics.pic_menu;
  menu.print_at(130, 40, "技名　：　" + std::string(t.name));
  // An empty slot has no technique, so no numbers either: only the labels show.
  const auto number = [&](int value) { return technique == 0 ? std::string() : std::to_string(value); };
  menu.print("威力　：　" + number(t.power));
  menu.print("命中率：　" + number(t.accuracy) + " %");
  menu.print("属性　：　" + std::string(core::get_attribute_name(t.attribute)));
  menu.print("説明　：　" + std::string(t.description));
}

// Swaps the two monsters and leaves the other slots in place. The front record is copied first
// because the next line overwrites it; slot 0 swaps with itself and nothing changes.
void move_to_front(core::game& g, uint8_t slot) {
  const core::monster_record front = g.party[0];
  g.party[0] = g.party[slot];
  g.party[slot] = front;
  g.active_slot = 0;
}

}  // namespace

// Sets no position of its own: the lines follow on from the caller's last print.
void print_level_and_abilities(platform::surface& panel, const core::monster_record& m,
                               const std::string& intelligence_label) {
  panel.print("Lv." + m.level.to_string());
  panel.print("  HP  : " + m.max_hp.to_string());
  panel.print("攻撃力 : " + m.attack.to_string());
  panel.print("防御力 : " + m.defence.to_string());
  panel.print(intelligence_label + m.intelligence.to_string());
  panel.print("器用さ : " + m.dexterity.to_string());
  panel.print("　運　 : " + m.luck.to_string());
}

void show_party_details(core::game& g, uint8_t slot) {
  platform::surface& map = g.pics.pic_map;
  platform::surface& menu = g.pics.pic_menu;
  const core::monster_record& m = g.party[slot];
  const uint8_t shown_species = static_cast<uint8_t>(m.species.rounded());
  int details_row = 1;
  // Stays 0 while all five slots are filled, which is why the cursor rules below test row 5
  // separately.
  int last_technique_row = 0;
  auto move_cursor = [&](int row) {
    details_row = row;
    core::play_sound(g, core::sound::cursor);
  };

  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true, .release_x = true});
    map.clear();
    menu.clear();

    const core::species_entry& sp = core::species_of(shown_species);
    core::draw_sprite(map, 60, 70, sp.sprite_width, sp.sprite_height, g.pics.pic_monster[shown_species], 0, 0,
                      sp.sprite_height);
    print_abilities(g, m, shown_species);
    // Has to run before the keys are read, since it sets the last_technique_row they use.
    print_techniques(g, m, last_technique_row);
    map.print_at(440, 247, "先頭に移動");

    if (core::key_is_down(g, key::up)) {
      if (details_row >= 2 && details_row <= 5 && technique_filled(m, details_row - 1))
        move_cursor(details_row - 1);
      else if (details_row == move_row && technique_filled(m, 5))
        move_cursor(5);
      // Reached with the cursor still on the move row only when slot 5 is empty; with three
      // techniques, up goes from row 6 to row 3.
      if (details_row == move_row) move_cursor(last_technique_row);
    }
    if (core::key_is_down(g, key::down)) {
      // This test must come before the next one. With three techniques, down from row 2 would
      // otherwise step to row 3 and then on to row 6 in the same frame.
      if (details_row == 5 || details_row == last_technique_row) move_cursor(move_row);
      if (details_row <= 4 && technique_filled(m, details_row + 1)) move_cursor(details_row + 1);
    }

    if (details_row == move_row) {
      menu.print_at(130, 40, "現在のモンスターを先頭に出し、バトルの際に最初に");
      menu.print("出すことができます。");
      // Z is taken on this row only; on the technique rows it does nothing.
      if (core::take_z_press(g)) {
        core::play_sound(g, core::sound::confirm);
        // `m` refers to the slot, not to the monster, so after the swap it names the former front
        // monster. Returning at once keeps the page from drawing that one under the old species.
        move_to_front(g, slot);
        map.clear();
        return;
      }
    } else {
      print_technique_panel(g, technique_id(m, details_row));
    }

    // Drawn after the keys are handled, so the ball and the panel show the new row in the same
    // frame.
    core::draw_ball_cursor(g, map, 400, ball_y[static_cast<size_t>(details_row)]);
    g.host.present(window_id::frm_main);

    if (core::take_x_press(g)) {
      core::play_sound(g, core::sound::cancel);
      map.clear();
      return;
    }
  }
}

}  // namespace screens
