// The battle's frame loop: its fixed head and end, the phases in order, the command menus and running away.
#include "battle/battle_frame.h"

#include <array>

#include "battle/battle_draw.h"
#include "battle/battle_growth.h"
#include "battle/battle_hit.h"
#include "battle/battle_status.h"
#include "battle/battle_victory.h"
#include "core/art_catalogue.h"
#include "core/services.h"
#include "core/species_table.h"
#include "core/technique_table.h"

namespace battle {

namespace {

using core::key;
using platform::window_id;

constexpr std::array<int16_t, command_items> command_rows_y = {44, 63, 82};
// Indexed by the list cursor less first_technique_field, not by the cursor itself.
constexpr std::array<int16_t, 5> technique_rows_y = {42, 61, 81, 101, 119};
// Its size is also the bound that exchange_menu_frame checks before it moves the cursor.
constexpr std::array<int16_t, 4> exchange_rows_y = {44, 63, 82, 101};
// Indexed by the row in the list, not by the party slot.
constexpr std::array<int, 4> fainted_mark_y = {42, 63, 82, 101};

std::string species_name(int id) {
  return std::string(core::species_of(id).name);
}

// Turns a field number into an index of the technique array. A field outside the array gives 0,
// the same value as an unfilled slot, so callers need only test for more than 0.
int technique_in_field(const core::monster_record& m, int field) {
  const int i = field - first_technique_field;
  return (i >= 0 && i < static_cast<int>(m.technique.size())) ? static_cast<int>(m.technique[i].rounded())
                                                              : 0;
}

// Reached by the Z press after a successful escape. The battle music is closed before the field
// music starts, and the first party slot becomes the active one again.
core::next_screen run_exit(core::game& g, battle_state& b) {
  core::play_sound(g, core::sound::confirm);
  core::close_music(g, b.battle_music);
  core::play_music(g, core::music::field);
  b.escaped = false;
  g.active_slot = 0;
  leave_battle_window(g);
  return {};
}

void run_attempt(core::game& g, battle_state& b) {
  const int r = static_cast<int>(g.random.choose(100));
  const int64_t luck = active_record(g).luck.rounded();
  // Out of 100: a luck of 20 against 25 gives 30, equal luck gives 50, and 30 against 25 gives 70.
  const int threshold = luck < b.enemy.luck ? 30 : (luck > b.enemy.luck ? 70 : 50);
  // In the tournament and final battles the attempt fails whatever the draw, with the same line as
  // ordinary bad luck, and still costs the turn.
  const bool may_flee = b.kind != battle_kind::battle_tournament && b.kind != battle_kind::battle_final;
  clear_message(g);
  if (r < threshold && may_flee) {
    print_message(g, "うまく逃げ切れた！");
    // Only marks the escape. The battle ends in a later frame, when battle_frame finds this flag
    // and a Z press.
    b.escaped = true;
  } else {
    print_message(g, "逃げ切れなかった！");
    // battle_frame reads enemy_turn again after the menus, so the enemy phase follows in this same
    // frame; party_status_done is read before them and so counts from the next frame.
    b.party_status_done = false;
    b.enemy_turn = true;
  }
}

void command_menu_frame(core::game& g, battle_state& b) {
  const bool may_act = !b.enemy_turn && b.enemy_hp > 0;
  if (core::key_was_pressed(g, key::up) && may_act && b.command_cursor > 0) {
    --b.command_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  if (core::key_was_pressed(g, key::down) && may_act && b.command_cursor < command_items - 1) {
    ++b.command_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  // Set in every frame, not just on a move, because the three menus share g.cursor_y.
  g.cursor_y = command_rows_y[b.command_cursor];
  platform::surface& menu = g.pics.pic_menu1;
  // Starts at the print position battle_frame has set; the two lines below follow from wherever
  // print_y then stands.
  menu.print("たたかう");
  menu.print_at(30, menu.print_y(), "モンスター");
  menu.print_at(30, menu.print_y(), "にげる");
  // may_act is tested first, so a Z press is not taken while the opponent is down.
  if (may_act && core::take_z_press(g)) {
    core::play_sound(g, core::sound::confirm);
    switch (b.command_cursor) {
      case fight_command:
        b.menu_mode = technique_menu;
        // The two lists share list_cursor but count differently: techniques from
        // first_technique_field, party monsters from 0. It has to be reset on entry.
        b.list_cursor = first_technique_field;
        break;
      case exchange_command:
        b.menu_mode = exchange_menu;
        b.list_cursor = 0;
        break;
      default:
        run_attempt(g, b);
        break;
    }
  }
}

void technique_menu_frame(core::game& g, battle_state& b) {
  const core::monster_record& m = active_record(g);
  platform::surface& menu = g.pics.pic_menu1;
  for (int field = first_technique_field; field <= last_technique_field; ++field)
    menu.print_at(30, menu.print_y(), std::string(core::technique_of(technique_in_field(m, field)).name));
  if (core::key_was_pressed(g, key::up) && b.list_cursor > first_technique_field) {
    --b.list_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  // Stops before the first empty slot. That reaches every technique as long as the slots are
  // filled from the top, which is how learn_technique fills them.
  if (core::key_was_pressed(g, key::down) && b.list_cursor < last_technique_field &&
      technique_in_field(m, b.list_cursor + 1) > 0) {
    ++b.list_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  // The check keeps the index inside the five rows should the shared cursor hold a value from
  // elsewhere.
  if (b.list_cursor >= first_technique_field && b.list_cursor <= last_technique_field)
    g.cursor_y = technique_rows_y[b.list_cursor - first_technique_field];
  // Cleared before a technique can be resolved, so a value from an earlier action does not carry
  // over.
  b.damage_dealt = false;
  if (core::take_z_press(g)) {
    // After a replacement the cursor can stand on a slot the new monster never filled: no action.
    if (const int id = technique_in_field(m, b.list_cursor); id > 0) {
      resolve_technique(g, b, side::party, id);
      hand_over_after_player(g, b);
    }
  }
  if (core::take_x_press(g)) {
    b.list_cursor = 0;
    core::play_sound(g, core::sound::cancel);
    b.menu_mode = command_menu;
  }
}

// Rebuilds the list in every frame and maps its rows to party slots. With slots 0, 1 and 3 filled
// and slot 1 fighting, exchange_slots holds 0 and 3, so the second row picks slot 3.
void exchange_menu_frame(core::game& g, battle_state& b) {
  platform::surface& menu = g.pics.pic_menu1;
  b.exchange_count = 0;
  for (int slot = 0; slot < core::party_size; ++slot) {
    if (g.party[slot].empty() || slot == g.active_slot) continue;
    menu.print_at(30, menu.print_y(), species_name(static_cast<int>(g.party[slot].species.rounded())));
    constexpr int mark = core::known_art_band("pic_die");
    // exchange_count has not been raised yet, so here it is the row of the monster just printed.
    if (b.party_hp[slot] < 1)
      core::draw_sprite(menu, 160, fainted_mark_y[b.exchange_count], mark, mark, g.pics.pic_die, 0, 0, mark);
    b.exchange_slots[b.exchange_count++] = static_cast<uint8_t>(slot);
  }
  if (b.exchange_count == 0) menu.print_at(30, menu.print_y(), "モンスターなし");
  // Signed: with no monster to list the bound is -1 and the cursor stays put.
  const int last_row = static_cast<int>(b.exchange_count) - 1;
  if (core::key_was_pressed(g, key::up) && b.list_cursor > 0) {
    --b.list_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  if (core::key_was_pressed(g, key::down) && static_cast<int>(b.list_cursor) < last_row) {
    ++b.list_cursor;
    core::play_sound(g, core::sound::cursor);
  }
  if (b.list_cursor < exchange_rows_y.size()) g.cursor_y = exchange_rows_y[b.list_cursor];
  // The press is taken last, only when the cursor stands on a listed monster.
  if (b.exchange_count > 0 && b.list_cursor < b.exchange_count && core::take_z_press(g)) {
    const uint8_t s = b.exchange_slots[b.list_cursor];
    // Choosing a fainted monster costs nothing: the cancel sound plays and the menu stays open.
    if (b.party_hp[s] > 0) {
      // Must come before the drawing below, which looks up the active record to find the picture.
      g.active_slot = s;
      core::play_sound(g, core::sound::confirm);
      clear_message(g);
      print_message(g, "モンスターを交換した！");
      // Shown here because the enemy phase can start within this same frame, before the usual
      // present at its end.
      g.frm_battle().clear();
      draw_battle_monsters(g, b);
      g.host.present(window_id::frm_battle);
      b.menu_mode = command_menu;
      b.party_status_done = false;
      b.enemy_turn = true;
    } else {
      core::play_sound(g, core::sound::cancel);
    }
  }
  if (core::take_x_press(g)) {
    b.list_cursor = 0;
    core::play_sound(g, core::sound::cancel);
    b.menu_mode = command_menu;
  }
}

}  // namespace

// Rewards are acknowledged before the drawing, so an evolved monster appears in the same frame.
// Faint and victory come ahead of the menus, and either can end the battle by returning a value.
std::optional<core::next_screen> battle_frame(core::game& g, battle_state& b) {
  // The result lines have closed the battle music for good; it stays silent until the exit.
  core::open_frame(g, {.order = core::frame_order::pump_then_wait,
                       .music = b.results_shown ? nullptr : &b.battle_music,
                       .release_z = true,
                       .release_x = true});
  b.active_species = static_cast<uint8_t>(active_record(g).species.rounded());
  g.frm_battle().clear();
  g.pics.pic_menu1.clear();
  g.pics.pic_states1.clear();
  g.pics.pic_states2.clear();

  // Ahead of the other steps, so that no message or menu takes the Z press that leaves the battle.
  if (b.escaped && core::take_z_press(g)) return run_exit(g, b);

  acknowledge_rewards(g, b);
  draw_battle_monsters(g, b);
  // Also lifts negative HP to 0, so the phases below start from the corrected values.
  draw_status_panels(g, b);
  if (!b.party_status_done) party_status_phase(g, b);
  if (auto next = faint_phase(g, b)) return next;
  if (auto next = victory_phase(g, b)) return next;

  // The menus print relative to this position and do not set it themselves.
  g.pics.pic_menu1.set_print_position(30, 40);
  if (!b.enemy_turn) {
    switch (b.menu_mode) {
      case command_menu:
        command_menu_frame(g, b);
        break;
      case technique_menu:
        technique_menu_frame(g, b);
        break;
      case exchange_menu:
        exchange_menu_frame(g, b);
        break;
    }
  }
  // Tested again rather than joined to the check above, because a menu may just have handed over
  // the turn. An opponent without HP does not act.
  if (b.enemy_turn && b.enemy_hp > 0) enemy_phase(g, b);

  // Holds for one frame at most.
  b.enemy_cannot_act = false;
  // Drawn after the menu text and with the row the menu has just chosen.
  core::draw_ball_cursor(g, g.pics.pic_menu1, 8, g.cursor_y);
  g.host.present(window_id::frm_battle);
  return std::nullopt;
}

core::next_screen run_battle_frames(core::game& g, battle_state& b) {
  for (;;)
    if (auto next = battle_frame(g, b)) return *next;
}

}  // namespace battle
