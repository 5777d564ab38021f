// The state of one battle. It lives in run_battle and starts afresh at every entry; the one value
// that carries over from battle to battle (the ball cursor's row) lives in core::game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/records.h"

namespace battle {

enum class battle_kind : uint8_t { battle_wild, battle_tournament, battle_colosseum, battle_final };

// Status-condition indices; 5 is never used.
enum condition : uint8_t { sleep = 0, poison = 1, paralysis = 2, confusion = 3, darkness = 4, burn = 6 };
inline constexpr int condition_count = 7;

// Which side a drawing or an action concerns.
enum class side : uint8_t { enemy = 0, party = 1 };

// Which menu the menu box shows.
enum class battle_menu : uint8_t { command_menu = 0, technique_menu = 1, exchange_menu = 2 };
using enum battle_menu;
// The command menu's rows, top to bottom.
enum command_item : uint8_t { fight_command, exchange_command, run_command };
inline constexpr int command_items = 3;
// The technique menu's list_cursor names the record's technique fields 8..12.
inline constexpr uint8_t first_technique_field = 8;
inline constexpr uint8_t last_technique_field = 12;

// Current HP. The battle's rules hold it in 16 bits; it is held in 64 on purpose, since a saved
// max HP may be any whole number a record holds, and 16 bits would wrap a strong monster's HP
// negative and end the battle in a wipe-out. Every value within 16 bits behaves as before.
using hp_value = int64_t;

struct series_entry {
  int16_t species = 0;
  int16_t level = 0;
};

struct battle_state {
  // The opponent and both sides' current condition.
  core::enemy_record enemy;
  hp_value enemy_hp = 0;
  int16_t enemy_species = 0;
  std::array<hp_value, core::party_size> party_hp{};
  std::array<std::array<bool, condition_count>, core::party_size> party_status{};
  std::array<bool, condition_count> enemy_status{};
  bool enemy_turn = false;
  bool escaped = false;
  int16_t party_gauge_width = 0;
  int16_t enemy_gauge_width = 0;
  uint8_t active_species = 0;
  uint8_t learned_count = 0;

  // Stages, per party slot and for the opponent, -30..30.
  std::array<int16_t, core::party_size> party_attack_stage{};
  std::array<int16_t, core::party_size> party_defence_stage{};
  std::array<int16_t, core::party_size> party_accuracy_stage{};
  std::array<int16_t, core::party_size> party_evasion_stage{};
  int16_t enemy_attack_stage = 0;
  int16_t enemy_defence_stage = 0;
  int16_t enemy_accuracy_stage = 0;
  int16_t enemy_evasion_stage = 0;
  std::array<std::array<uint8_t, condition_count>, core::party_size> party_status_turns{};
  std::array<uint8_t, condition_count> enemy_status_turns{};

  battle_kind kind = battle_kind::battle_wild;
  std::string battle_music;
  std::array<series_entry, 30> series_opponents{};
  uint8_t series_count = 0;
  uint8_t series_position = 0;

  // The menu box.
  battle_menu menu_mode = command_menu;
  uint8_t command_cursor = fight_command;  // a command_item
  // Read by the open menu: a technique field number (8..12) in the technique menu, a row (0..3) in
  // the exchange menu. X in either menu and the opponent's action set it to 0.
  uint8_t list_cursor = 0;
  std::array<uint8_t, core::party_size> exchange_slots{};
  uint8_t exchange_count = 0;

  // The turn flow. A frame runs, in order: the acknowledgements, the party status phase, fainting,
  // victory, the menu box, the opponent's turn (battle_frame). These flags carry a turn through it:
  // - enemy_turn (above): the opponent's turn; the menus are locked and the opponent acts in the
  //   same frame. Set at set-up by luck and by every hand-over to the opponent (the player's
  //   action, a failed run, an exchange, a party status that takes the action away); cleared by
  //   hand_over_after_enemy and in every frame while the opponent is beaten.
  // - party_status_done: the party status phase has run for this turn; cleared at every hand-over.
  // - enemy_cannot_act: the opponent's status phase took its action; cleared at every frame's end.
  // - flinch_pending: set by the flinch effect; the next hand-over keeps the turn with the attacker
  //   and clears it, counting nothing down.
  // - damage_dealt: the running action printed a damage line, which wakes a sleeping defender;
  //   cleared before each action.
  // - escaped (above): the run succeeded; the next Z press leaves and the run exit clears it.
  // Once the opponent is beaten: victory_done is set by the Z on its defeat lines (rewards given,
  // species_owned deciding a wild catch) and cleared for the next series opponent; level_up_pending,
  // then catch_pending (with catch_refused_storage_full), then evolution_pending wait for a Z each;
  // results_shown marks the result lines, which closed the music and wait for the Z that leaves.
  bool flinch_pending = false;
  bool party_status_done = false;
  bool enemy_cannot_act = false;
  bool damage_dealt = false;
  std::string effect_line1;
  std::string effect_line2;
  int16_t animation_x = 0;
  int16_t animation_y = 0;
  bool victory_done = false;
  bool level_up_pending = false;
  bool catch_pending = false;
  bool evolution_pending = false;
  bool species_owned = false;
  bool results_shown = false;
  core::fixed4 exp_reward;

  // Victory and growth.
  // A won catch that the full storage could not take; its acknowledgement says so instead.
  bool catch_refused_storage_full = false;
};

// The fighting party monster's record.
inline core::monster_record& active_record(core::game& g) {
  return g.party[g.active_slot];
}

}  // namespace battle
