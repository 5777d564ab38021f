// The status conditions at each turn's start, the opponent's turn and the hand-overs between turns.
#include "battle/battle_status.h"

#include <cmath>
#include <string>

#include "battle/battle_draw.h"
#include "battle/battle_hit.h"
#include "battle/battle_message.h"
#include "core/numbers.h"
#include "core/services.h"

namespace battle {

namespace {

constexpr int status_wait_ms = 550;

// What both sides' status phases share: the monster whose conditions run, its lines, its HP loss
// and the conditions that run alike for both (poison but for its cure line, darkness, burn).
struct status_side {
  core::game& g;
  battle_state& b;
  fighter f;

  void say(const std::string& text) {
    clear_message(g);
    print_message(g, f.name + text);
  }
  void animate(condition c) { play_status_animation(g, b, c, f.who); }
  void show_loss(int64_t d) {
    const hp_value from = f.hp + d;
    if (f.who == side::party)
      animate_party_hp(g, b, from, f.hp);
    else
      animate_enemy_hp(g, b, from, f.hp);
    draw_status_panels(g, b);
  }
  // The condition ends in the phase in which its counter reads 0, after its effect.
  void end_if_over(condition c, const std::string& text) {
    if (f.turns[c] != 0) return;
    f.status[c] = false;
    say(text);
  }
  // The confused monster's hit on itself: the draw and the HP it loses, which the caller shows.
  int64_t hit_itself() {
    const int64_t d = confusion_damage(f.attack, f.defence, single_draw(g));
    lower_hp(f.hp, d);
    return d;
  }

  void poison_phase(const std::string& cured) {
    if (!f.status[poison]) return;
    show_and_wait(g, status_wait_ms);
    say("は毒でダメージを受けている！");
    animate(poison);
    const int64_t d = f.max_hp / 13;
    lower_hp(f.hp, d);
    show_loss(d);
    end_if_over(poison, cured);
  }
  void darkness_phase() {
    if (f.status[darkness]) end_if_over(darkness, "のくらやみが治った！");
  }
  void burn_phase() {
    if (!f.status[burn]) return;
    show_and_wait(g, status_wait_ms);
    say("はやけどでダメージを受けている！");
    animate(burn);
    const int64_t d = f.max_hp / 21;
    lower_hp(f.hp, d);
    show_loss(d);
    end_if_over(burn, "のやけどが治った！");
  }
};

// After one side's action the other side's counters fall, never below 0.
void count_down_conditions(std::array<bool, condition_count>& status,
                           std::array<uint8_t, condition_count>& turns) {
  for (int i = 0; i < condition_count; ++i)
    if (status[i] && turns[i] > 0) --turns[i];
}

}  // namespace

int64_t confusion_damage(int64_t attack, int64_t defence, float r) {
  const double d = static_cast<double>(attack) * 0.3 -
                   std::floor(static_cast<double>(defence) * 0.2 * static_cast<double>(r));
  const int64_t whole = core::round_half_even(d);
  return whole < 5 ? 5 : whole;
}

// The party monster loses its action by handing the turn to the opponent: its line and
// animation come before the wait.
void party_status_phase(core::game& g, battle_state& b) {
  status_side s{g, b, fighter_of(g, b, side::party)};
  if (s.f.status[sleep]) {
    s.say("は眠っている！");
    s.animate(sleep);
    show_and_wait(g, status_wait_ms);
    b.enemy_turn = true;
    s.end_if_over(sleep, "はねむりから覚めた！");
  }
  s.poison_phase("のどくが治った！");
  if (s.f.status[paralysis]) {
    if (g.random.choose(5) <= 1) {
      s.say("はマヒで動けない！");
      s.animate(paralysis);
      show_and_wait(g, status_wait_ms);
      b.enemy_turn = true;
    }
    s.end_if_over(paralysis, "のマヒが解けた！");
  }
  if (s.f.status[confusion]) {
    if (g.random.choose(4) == 1) {
      s.say("はこんらんして自分を攻撃した！");
      const int64_t d = s.hit_itself();
      s.animate(confusion);
      show_and_wait(g, status_wait_ms);
      b.enemy_turn = true;
      s.show_loss(d);
    }
    s.end_if_over(confusion, "の混乱が治った！");
  }
  s.darkness_phase();
  s.burn_phase();
  b.party_status_done = true;
}

// The opponent loses its action by skipping it: the wait comes first, and the loss is marked last.
void enemy_status_phase(core::game& g, battle_state& b) {
  status_side s{g, b, fighter_of(g, b, side::enemy)};
  if (s.f.status[sleep]) {
    show_and_wait(g, status_wait_ms);
    s.say("は眠っている！");
    s.animate(sleep);
    s.end_if_over(sleep, "はねむりから覚めた！");
    b.enemy_cannot_act = true;
  }
  s.poison_phase("のどくが解けた！");
  if (s.f.status[paralysis]) {
    if (g.random.choose(5) <= 1) {
      show_and_wait(g, status_wait_ms);
      s.say("はマヒで動けない！");
      s.animate(paralysis);
      b.enemy_cannot_act = true;
    }
    s.end_if_over(paralysis, "のマヒが解けた！");
  }
  if (s.f.status[confusion]) {
    if (g.random.choose(4) == 1) {
      show_and_wait(g, status_wait_ms);
      s.say("はこんらんして自分を攻撃した！");
      s.animate(confusion);
      const int64_t d = s.hit_itself();
      s.show_loss(d);
      b.enemy_cannot_act = true;
    }
    s.end_if_over(confusion, "の混乱が治った！");
  }
  s.darkness_phase();
  s.burn_phase();
}

int choose_enemy_technique(core::game& g, battle_state& b) {
  b.command_cursor = fight_command;
  b.list_cursor = 0;
  show_and_wait(g, 1000);
  b.menu_mode = command_menu;
  int n = 0;
  for (int i = 0; i < 5; ++i)
    if (b.enemy.technique[i] != 0) ++n;
  const int64_t slot = g.random.choose(n);
  return b.enemy.technique[slot];
}

void hand_over_after_player(core::game& g, battle_state& b) {
  // A flinch keeps the turn with the player: nothing counts down and nothing waits.
  if (b.flinch_pending) {
    b.flinch_pending = false;
    return;
  }
  b.enemy_turn = true;
  b.party_status_done = false;
  count_down_conditions(b.enemy_status, b.enemy_status_turns);
  draw_status_panels(g, b);
  show_and_wait(g, 400);
}

void hand_over_after_enemy(core::game& g, battle_state& b) {
  // A flinch keeps the turn with the opponent, which takes another whole turn next frame.
  if (b.flinch_pending) {
    b.flinch_pending = false;
    return;
  }
  b.enemy_turn = false;
  b.party_status_done = false;
  count_down_conditions(b.party_status[g.active_slot], b.party_status_turns[g.active_slot]);
  draw_status_panels(g, b);
  show_and_wait(g, 400);
}

void enemy_phase(core::game& g, battle_state& b) {
  enemy_status_phase(g, b);
  b.damage_dealt = false;
  // An opponent that fell to its own conditions does not act.
  if (!b.enemy_cannot_act && b.enemy_hp > 0)
    if (const int id = choose_enemy_technique(g, b); id > 0) resolve_technique(g, b, side::enemy, id);
  hand_over_after_enemy(g, b);
}

}  // namespace battle
