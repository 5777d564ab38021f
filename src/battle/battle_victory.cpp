// How a battle ends: falls and replacements, the wipe-out, the opponent's defeat and the exits.
#include "battle/battle_victory.h"

#include <string>

#include "battle/battle_growth.h"
#include "battle/battle_setup.h"
#include "core/places.h"
#include "core/services.h"
#include "core/species_table.h"

namespace battle {

namespace {

using platform::window_id;

constexpr int tournament_length = 4;
constexpr int colosseum_length = 30;

std::string name_of(int species) {
  return std::string(core::species_of(species).name);
}

// While one of these waits, victory_phase neither moves on nor prints the defeat lines again, so
// the waiting message is not overwritten.
bool acknowledgement_waiting(const battle_state& b) {
  return b.level_up_pending || b.catch_pending || b.evolution_pending;
}

core::next_screen scene(core::scene_id id) {
  return {core::screen_kind::story_scene, {}, id};
}

// Closes the battle's music before the fanfare starts, and sets results_shown, which keeps
// after_rewards from running again on later frames.
void show_results(core::game& g, battle_state& b, bool fanfare, const char* line1, const char* line2) {
  core::close_music(g, b.battle_music);
  if (fanfare) core::play_music(g, core::music::fanfare);
  clear_message(g);
  print_message(g, line1);
  print_message(g, line2);
  b.results_shown = true;
}

// The opponent beaten and its rewards acknowledged: leave, bring in the next one, or show the
// result lines.
void after_rewards(core::game& g, battle_state& b) {
  // Counted up first, so the value is both the number of opponents beaten and the index of the
  // next entry: the first win makes it 1 and brings in entry 1, the fourth tournament win makes it
  // 4 and ends the series.
  ++b.series_position;
  switch (b.kind) {
    case battle_kind::battle_final:
      show_results(g, b, false, "ガイドンを倒した！", "真のクイロマールの称号を手に入れた！");
      break;
    case battle_kind::battle_tournament:
      if (b.series_position < tournament_length)
        bring_in_next_opponent(g, b);
      else if (g.breeder_level == core::champion_level)
        show_results(g, b, true, "ついにチャンピオンに勝利した！", "この世界のクイロマールになった！");
      else
        show_results(g, b, true, "ついにトーナメントで優勝した！", "ブリーダーレベルが上がった！");
      break;
    case battle_kind::battle_colosseum:
      if (b.series_position == colosseum_length)
        show_results(g, b, true, "コロシアムに勝ち抜いた！", "30体のモンスターを倒した！");
      else
        bring_in_next_opponent(g, b);
      break;
    // Not reached in play: victory_phase leaves a wild battle before it would call after_rewards.
    case battle_kind::battle_wild:
      break;
  }
}

// The Z press on the result lines. The latch stays set, so the press does not reach the next
// screen.
core::next_screen leave_with_results(core::game& g, battle_state& b) {
  core::close_music(g, b.battle_music);
  core::play_sound(g, core::sound::confirm);
  switch (b.kind) {
    case battle_kind::battle_final:
      g.scene_pending = true;
      leave_battle_window(g);
      return scene(core::scene_id::final_victory);
    case battle_kind::battle_colosseum:
      g.scene_pending = true;
      leave_battle_window(g);
      return scene(core::scene_id::colosseum_victory);
    default:
      break;
  }
  // Of the battles with result lines only the tournament comes this far. The level rises before
  // anything reads it, since the place statuses, the gift and the scene below all go by the new
  // level.
  const uint8_t level = ++g.breeder_level;
  core::apply_place_statuses(g.places, level);
  // The gift is the new level less one, so reaching level 2 sets gift_type to 1; from the
  // champion's level on it keeps its old value.
  if (level >= 2 && level < core::champion_level) g.gift_type = static_cast<uint8_t>(level - 1);
  g.scene_pending = true;
  leave_battle_window(g);
  // Below the champion's level the main loop plays the gift scene, because a scene is pending.
  if (level < core::champion_level) return {};
  // The win that reaches the champion's level plays the reveal; a win by a breeder already at that
  // level goes past it and plays the defeat scene.
  if (level == core::champion_level) return scene(core::scene_id::champion_reveal);
  return scene(core::scene_id::champion_defeat);
}

}  // namespace

// The map and menu are cleared between hiding one window and showing the other, so the main window
// does not open on their old contents.
void leave_battle_window(core::game& g) {
  g.pics.pic_menu2.clear();
  g.host.hide_window(window_id::frm_battle);
  g.pics.pic_map.clear();
  g.pics.pic_menu.clear();
  g.host.show_window(window_id::frm_main);
}

// Gives no value while the fighting monster stands or once another has taken its place, and the
// game-over screen when nobody is left. The fall and wipe-out lines are presented by hand because
// the waits run inside this call.
std::optional<core::next_screen> faint_phase(core::game& g, battle_state& b) {
  if (b.party_hp[g.active_slot] >= 1) return std::nullopt;
  core::wait_ms(g, 1200);
  core::monster_record& fallen = active_record(g);
  clear_message(g);
  print_message(g, name_of(static_cast<int>(fallen.species.rounded())) + "が力尽きてしまった！");
  g.host.present(window_id::frm_battle);
  // The fallen monster loses its experience whether or not the party can fight on.
  fallen.exp = 0;
  core::wait_ms(g, 1200);

  // The lowest slot with HP left steps in: with HP 0, 0 and 12 in slots 0 to 2, slot 2 takes over.
  // The fallen monster cannot be picked again, its HP being below 1.
  for (uint8_t v = 0; v < core::party_size; ++v)
    if (b.party_hp[v] > 0) {
      g.active_slot = v;
      print_message(g, name_of(static_cast<int>(g.party[v].species.rounded())) + "と交換した！");
      return std::nullopt;
    }

  clear_message(g);
  print_message(g, "モンスターが全滅してしまった！");
  g.host.present(window_id::frm_battle);
  core::wait_ms(g, 3000);
  core::close_music(g, b.battle_music);
  g.host.hide_window(window_id::frm_battle);
  core::wait_ms(g, 500);
  return core::next_screen{core::screen_kind::game_over};
}

std::optional<core::next_screen> victory_phase(core::game& g, battle_state& b) {
  // The rewards are given further down, so this part acts on a later frame, once the level-up,
  // catch and evolution messages have been acknowledged.
  if (b.victory_done && !acknowledgement_waiting(b)) {
    if (b.kind == battle_kind::battle_wild) {
      core::close_music(g, b.battle_music);
      core::play_music(g, core::music::field);
      g.active_slot = 0;
      leave_battle_window(g);
      // A default next_screen is still a value, so the battle counts as left; std::nullopt would
      // keep it running.
      return core::next_screen{};
    }
    // after_rewards runs once per win: it either brings in a new opponent, which clears
    // victory_done, or sets results_shown. Running it twice would skip a series entry.
    if (!b.results_shown)
      after_rewards(g, b);
    else if (core::take_z_press(g))
      return leave_with_results(g, b);
  }

  // Repeats in every frame while the opponent is down, so the turn cannot stay with it behind the
  // messages.
  if (b.enemy_hp < 1) {
    b.menu_mode = command_menu;
    b.enemy_turn = false;
    b.exp_reward = experience_value(b);
    if (!acknowledgement_waiting(b) && !b.results_shown) {
      clear_message(g);
      print_message(g, name_of(b.enemy.species) + "をやっつけた！");
      print_message(g, b.exp_reward.to_string() + "の経験値を獲得！");
      if (core::take_z_press(g)) {
        core::play_sound(g, core::sound::confirm);
        give_victory_rewards(g, b);
      }
    }
  }
  return std::nullopt;
}

void bring_in_next_opponent(core::game& g, battle_state& b) {
  b.victory_done = false;
  // Only the opponent's stages go back to 0 here; the party's are left as they stand.
  b.enemy_attack_stage = b.enemy_defence_stage = b.enemy_accuracy_stage = b.enemy_evasion_stage = 0;

  // The index is in range because after_rewards has already advanced it and calls here only short
  // of the series' end.
  const series_entry& next = b.series_opponents[b.series_position];
  const int16_t species = next.species;
  b.enemy.species = species;
  // Fields 2..12 start at zero for generate_enemy; the technique slots past the fifth keep what
  // the last opponent left.
  b.enemy.max_hp = b.enemy.attack = b.enemy.defence = b.enemy.intelligence = b.enemy.dexterity =
      b.enemy.luck = 0;
  for (int i = 0; i < 5; ++i) b.enemy.technique[i] = 0;
  // Must be set before generate_enemy, which builds the abilities and techniques for this level.
  b.enemy.level = next.level;

  // Condition 5 is never used; the counters stay, since setting a condition sets its counter.
  for (int c : {sleep, poison, paralysis, confusion, darkness, burn}) b.enemy_status[c] = false;

  b.enemy_species = b.enemy.species;
  generate_enemy(g, b, b.enemy_species);

  if (b.kind == battle_kind::battle_colosseum && b.enemy_species == core::colosseum_last_opponent) {
    core::close_music(g, b.battle_music);
    // Stored as well as played, so that a later close_music is given the track now running.
    b.battle_music = core::music::rare;
    core::play_music(g, b.battle_music);
  }

  clear_message(g);
  print_message(g, name_of(b.enemy_species) + "が出現！");
  print_message(g, "どうする！？");
}

}  // namespace battle
