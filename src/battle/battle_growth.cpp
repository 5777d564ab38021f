// The rewards of a win: experience, the catch, level-ups, learning and forgetting, and evolution.
#include "battle/battle_growth.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/battle_draw.h"
#include "battle/battle_setup.h"
#include "core/learnset_table.h"
#include "core/monsters.h"
#include "core/services.h"
#include "core/species_table.h"
#include "core/technique_table.h"

namespace battle {

namespace {

using core::fixed4;
using core::key;
using platform::window_id;

// What beating the jackpot species is worth, whatever its level.
constexpr int64_t jackpot_experience = 10000000;

// The cursor runs from 8 to 13: 8 to 12 are the five techniques and 13 declines. Subtracting 8
// gives the index of the technique and of the row.
constexpr int forget_first_row = 8;
constexpr int forget_decline_row = 13;
constexpr std::array<int16_t, 6> forget_rows_y = {34, 53, 72, 91, 110, 129};

// A gain is a draw from choose(multiplier) plus the addend.
struct gain_rule {
  int multiplier;
  int addend;
};
// By rank, highest ability first.
constexpr std::array<gain_rule, 5> level_up_gains = {{{2, 3}, {3, 2}, {3, 1}, {2, 0}, {2, 1}}};

std::string species_name(const fixed4& species) {
  return std::string(core::species_of(static_cast<int>(species.rounded())).name);
}

std::string technique_name(const fixed4& id) {
  return std::string(core::technique_of(static_cast<int>(id.rounded())).name);
}

int whole(const fixed4& v) {
  return static_cast<int>(v.rounded());
}

void present_battle(core::game& g) {
  g.host.present(window_id::frm_battle);
}

// One level: gains by rank, HP, the new threshold, the lines, the technique of the level and
// whether the evolution is due.
void level_up(core::game& g, battle_state& b) {
  // A reference to the party's own record, so the gains outlast the battle.
  core::monster_record& m = active_record(g);
  core::play_sound(g, core::sound::level_up);

  // This order is relied on twice: the message below reads gain[0] to gain[4] as attack, defence,
  // intelligence, dexterity and luck.
  const std::array<fixed4*, 5> ability = {&m.attack, &m.defence, &m.intelligence, &m.dexterity, &m.luck};
  std::array<int16_t, 5> value{};
  // The ranking uses the values from before the level, so a gain made in the loop cannot change
  // the rank of a later ability.
  for (int a = 0; a < 5; ++a) value[a] = static_cast<int16_t>(ability[a]->rounded());
  const std::array<int, 5> rank_of = rank_abilities(value);
  std::array<int, 5> gain{};
  for (int r = 0; r < 5; ++r) {
    // rank_of turns a rank into an ability: if luck is highest, rank 0 gives index 4, and luck
    // gains choose(2) plus 3.
    const int a = rank_of[r];
    gain[a] = static_cast<int>(g.random.choose(level_up_gains[r].multiplier)) + level_up_gains[r].addend;
    *ability[a] += gain[a];
  }
  const int hp_gain = static_cast<int>(g.random.choose(4)) + 3;
  // Only the maximum grows; the current HP in b.party_hp stays as it was.
  m.max_hp += hp_gain;

  m.level += 1;
  // The old threshold must come off before the new one replaces it. With 130 experience, a
  // threshold of 45 and a growth of 140, 85 remains against 63; the caller's loop then gives
  // another level and leaves 22 against 88.
  m.exp -= m.exp_threshold;
  const core::species_entry& s = core::species_of(whole(m.species));
  // Four decimals first, so a product that is whole in decimal stays whole (45 x 1.4 = 63).
  m.exp_threshold = fixed4(m.exp_threshold.times_hundredths(s.exp_growth_x100).floor());

  clear_message(g);
  print_message(g, species_name(m.species) + "がレベルアップ！");
  print_message(g, "HP + " + std::to_string(hp_gain) + "  　攻撃力 + " + std::to_string(gain[0]) +
                       "  防御力 + " + std::to_string(gain[1]));
  print_message(g, "知力 + " + std::to_string(gain[2]) + "  器用さ + " + std::to_string(gain[3]) + "  運 + " +
                       std::to_string(gain[4]));
  // Redrawn because the level and max HP have changed; the wait below then presents them.
  draw_status_panels(g, b);
  wait_for_fresh_z_press(g, 100);

  b.learned_count = 0;
  const auto pairs = core::learnset_of(whole(m.species));
  for (size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].learn_level == m.level) {
      // The pair at index k has its technique in column 2k + 1, so the third pair gives column 5.
      learn_technique(g, b, static_cast<int16_t>(2 * k + 1));
      // At most one technique is learned per level, the first that matches.
      break;
    }

  // An evolution_level of 0 means the species does not evolve. The flag also stops the loop in
  // give_victory_rewards.
  if (s.evolution_level > 0 && m.level >= fixed4(s.evolution_level)) b.evolution_pending = true;
  b.level_up_pending = true;
}

// The record starts again as a level-one monster of the next species and keeps only its
// techniques. The current HP is not touched, so it can exceed the new max.
void evolve(core::game& g, battle_state& b) {
  core::monster_record& m = active_record(g);
  const int16_t n = core::species_of(whole(m.species)).evolves_into;
  // Must be a copy: the next line overwrites the whole record.
  const std::array<fixed4, 5> techniques = m.technique;
  m = core::level_one_record(n);
  m.technique = techniques;
  b.learned_count = 0;
  const auto pairs = core::learnset_of(n);
  // Only the first pair is looked at, which is why column 1 is passed below.
  if (!pairs.empty() && pairs.front().learn_level == 1) {
    // Drawn first because learn_technique waits for Z, and the new monster should be on view
    // meanwhile.
    draw_status_panels(g, b);
    draw_battle_monsters(g, b);
    learn_technique(g, b, 1);
  }
}

// All five slots filled: the player picks the technique to forget, or declines. Only Z leaves.
void forget_menu(core::game& g, int16_t t) {
  core::monster_record& m = active_record(g);
  platform::surface& window = g.pics.pic_menu2;
  int c = forget_first_row;
  for (;;) {
    // This loop runs inside a single battle frame, so it has to do its own waiting, key handling
    // and presenting.
    core::wait_ms(g, 100);
    // Needed on every pass: Z was taken just before the menu opened, and the latch has to be
    // released before a new press counts.
    core::release_z_latch_if_up(g);

    window.clear();
    window.set_print_position(70, 30);
    for (const fixed4& id : m.technique) window.print_at(70, window.print_y(), technique_name(id));
    window.print_at(70, window.print_y(), "習得しない");

    if (core::key_was_pressed(g, key::up) && c > forget_first_row) {
      --c;
      core::play_sound(g, core::sound::cursor);
    }
    if (core::key_was_pressed(g, key::down) && c < forget_decline_row) {
      ++c;
      core::play_sound(g, core::sound::cursor);
    }
    // Row 10 has index 2 and puts the cursor at 72.
    g.cursor_y = forget_rows_y[c - forget_first_row];
    core::draw_ball_cursor(g, window, 38, g.cursor_y);
    present_battle(g);

    if (core::take_z_press(g)) {
      core::play_sound(g, core::sound::confirm);
      clear_message(g);
      const std::string learned = technique_name(fixed4(t));
      if (c == forget_decline_row) {
        print_message(g, learned + "を習得しなかった！");
      } else {
        fixed4& slot = m.technique[c - forget_first_row];
        // The old name has to be printed before the slot is overwritten below.
        print_message(g, technique_name(slot) + "を忘れて" + learned + "を");
        print_message(g, "習得した！");
        slot = t;
      }
      present_battle(g);
      return;
    }
  }
}

}  // namespace

// Presents first, so lines printed just before the call are visible during the wait. It does not
// return until Z is taken, and it holds up the battle frame until then.
void wait_for_fresh_z_press(core::game& g, int32_t poll_ms) {
  present_battle(g);
  while (!core::take_z_press(g)) {
    core::wait_ms(g, poll_ms);
    core::release_z_latch_if_up(g);
  }
}

fixed4 experience_value(const battle_state& b) {
  if (b.enemy.species == core::jackpot_species) return jackpot_experience;
  fixed4 v = core::species_of(b.enemy.species).base_exp;
  // Grows by 30 % for each level above the first, and the fraction is dropped only at the end: a
  // base of 20 at level 3 goes to 26, then 33.8, and yields 33. At level 1 the loop does not run.
  for (int level = 2; level <= b.enemy.level; ++level) v = v.times_hundredths(130);
  return v.floor();
}

// Needs b.exp_reward to be set. It adds the experience, settles the catch and then runs the
// level-ups; setting victory_done lets acknowledge_rewards start on the messages.
void give_victory_rewards(core::game& g, battle_state& b) {
  core::monster_record& m = active_record(g);
  m.exp += b.exp_reward;

  const fixed4 beaten = b.enemy.species;
  auto holds_beaten = [&](const core::monster_record& r) { return r.species == beaten; };
  // Storage and party both count, so a species already held in either is not caught again.
  b.species_owned = std::any_of(g.storage.begin(), g.storage.end(), holds_beaten) ||
                    std::any_of(g.party.begin(), g.party.end(), holds_beaten);

  if (!b.species_owned && b.kind == battle_kind::battle_wild) {
    const bool caught = g.random.choose(2) == 1;
    // The first storage entry with species 0 is the free place.
    auto entry = std::find_if(g.storage.begin(), g.storage.end(),
                              [](const core::monster_record& r) { return r.species == fixed4(0); });
    if (caught && entry == g.storage.end()) {
      // A full storage must not lose a monster already in it: the catch is refused and said so.
      b.catch_refused_storage_full = true;
      // Also set for a refused catch, because the message step in acknowledge_rewards hangs on
      // this flag.
      b.catch_pending = true;
    } else if (caught) {
      core::monster_record& r = *entry;
      r.species = b.enemy.species;
      r.level = b.enemy.level;
      r.max_hp = b.enemy.max_hp;
      r.attack = b.enemy.attack;
      r.defence = b.enemy.defence;
      r.intelligence = b.enemy.intelligence;
      r.dexterity = b.enemy.dexterity;
      r.luck = b.enemy.luck;
      for (size_t i = 0; i < r.technique.size(); ++i) r.technique[i] = b.enemy.technique[i];
      // The caught monster's first threshold is the experience its defeat has just paid.
      r.exp_threshold = b.exp_reward;
      r.exp = 0;
      b.catch_pending = true;
    }
  }

  // A pending evolution ends the run of level-ups; the evolution then drops the rest.
  while (m.exp >= m.exp_threshold && !b.evolution_pending) level_up(g, b);
  b.victory_done = true;
}

// Works through the pending messages over several frames: level-up first, then the catch, then the
// evolution. The lines are printed again in each frame until Z is taken.
void acknowledge_rewards(core::game& g, battle_state& b) {
  if (!b.victory_done) return;
  if (b.catch_pending && !b.level_up_pending) {
    clear_message(g);
    const std::string name(core::species_of(b.enemy.species).name);
    print_message(g, b.catch_refused_storage_full ? "倉庫がいっぱいで" + name + "を仲間にできなかった！"
                                                  : name + "が仲間になった！");
    if (core::take_z_press(g)) {
      core::play_sound(g, core::sound::confirm);
      b.catch_pending = false;
      b.catch_refused_storage_full = false;
    }
  }
  // Comes right after the catch, so once that is dismissed the evolution line can appear in the
  // same frame.
  if (b.evolution_pending && !b.catch_pending && !b.level_up_pending) {
    clear_message(g);
    print_message(g, species_name(active_record(g).species) + "が進化した！");
    if (core::take_z_press(g)) {
      core::play_sound(g, core::sound::confirm);
      // Runs after the line is printed, which therefore names the monster by its old species.
      evolve(g, b);
      b.evolution_pending = false;
    }
  }
  // Stands last on purpose of order: cleared any earlier, the level-up would let the catch line
  // start in the same call.
  if (b.level_up_pending && core::take_z_press(g)) {
    core::play_sound(g, core::sound::confirm);
    b.level_up_pending = false;
  }
}

void learn_technique(core::game& g, battle_state& b, int16_t column) {
  core::monster_record& m = active_record(g);
  const int16_t t = core::learnset_cell(whole(m.species), column);
  const std::string name = technique_name(fixed4(t));
  // Takes the first empty slot, which keeps the filled ones together at the top, as the technique
  // menu expects.
  for (fixed4& slot : m.technique)
    if (slot == fixed4(0)) {
      slot = t;
      print_message(g, name + "を習得した！");
      ++b.learned_count;
      wait_for_fresh_z_press(g, 50);
      return;
    }
  // Reached only with five techniques known. forget_menu then decides, and learned_count is not
  // raised on this path.
  print_message(g, name + "を習得したい。");
  print_message(g, "どの技を忘れさせる？");
  wait_for_fresh_z_press(g, 50);
  forget_menu(g, t);
}

}  // namespace battle
