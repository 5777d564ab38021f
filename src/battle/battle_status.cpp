#include "battle/battle_status.h"

#include <cmath>
#include <string>

#include "battle/battle_draw.h"
#include "battle/battle_hit.h"
#include "core/numbers.h"
#include "core/services.h"

namespace battle {

namespace {

constexpr int status_wait_ms = 550;

// The conditions of the fighting party monster or of the opponent at the start of its turn.
void status_phase(core::game& g, battle_state& b, side who) {
  fighter f = fighter_of(g, b, who);
  const bool party = who == side::party;

  const auto say = [&](const std::string& text) {
    clear_message(g);
    print_message(g, f.name + text);
  };
  // The party monster loses its action by handing the turn over; the opponent by skipping it.
  const auto lose_action = [&] {
    if (party)
      b.enemy_turn = true;
    else
      b.enemy_cannot_act = true;
  };
  const auto lose_hp = [&](int64_t d) { lower_hp(f.hp, d); };
  const auto show_loss = [&](int64_t d) {
    const hp_value from = f.hp + d;
    if (party)
      animate_party_hp(g, b, from, f.hp);
    else
      animate_enemy_hp(g, b, from, f.hp);
    draw_status_panels(g, b);
  };
  const auto end_if_over = [&](condition c, const std::string& text) {
    if (f.turns[c] != 0) return;
    f.status[c] = false;
    say(text);
  };

  if (f.status[sleep]) {
    if (party) {
      say("は眠っている！");
      play_status_animation(g, b, sleep, who);
      show_and_wait(g, status_wait_ms);
      lose_action();
      end_if_over(sleep, "はねむりから覚めた！");
    } else {
      show_and_wait(g, status_wait_ms);
      say("は眠っている！");
      play_status_animation(g, b, sleep, who);
      end_if_over(sleep, "はねむりから覚めた！");
      lose_action();
    }
  }

  if (f.status[poison]) {
    show_and_wait(g, status_wait_ms);
    say("は毒でダメージを受けている！");
    play_status_animation(g, b, poison, who);
    const int64_t d = f.max_hp / 13;
    lose_hp(d);
    show_loss(d);
    end_if_over(poison, party ? "のどくが治った！" : "のどくが解けた！");
  }

  if (f.status[paralysis]) {
    if (g.random.choose(5) <= 1) {
      if (party) {
        say("はマヒで動けない！");
        play_status_animation(g, b, paralysis, who);
        show_and_wait(g, status_wait_ms);
      } else {
        show_and_wait(g, status_wait_ms);
        say("はマヒで動けない！");
        play_status_animation(g, b, paralysis, who);
      }
      lose_action();
    }
    end_if_over(paralysis, "のマヒが解けた！");
  }

  if (f.status[confusion]) {
    if (g.random.choose(4) == 1) {
      if (party) {
        say("はこんらんして自分を攻撃した！");
        const int64_t d = confusion_damage(f.attack, f.defence, single_draw(g));
        lose_hp(d);
        play_status_animation(g, b, confusion, who);
        show_and_wait(g, status_wait_ms);
        lose_action();
        show_loss(d);
      } else {
        show_and_wait(g, status_wait_ms);
        say("はこんらんして自分を攻撃した！");
        play_status_animation(g, b, confusion, who);
        const int64_t d = confusion_damage(f.attack, f.defence, single_draw(g));
        lose_hp(d);
        show_loss(d);
        lose_action();
      }
    }
    end_if_over(confusion, "の混乱が治った！");
  }

  if (f.status[darkness]) end_if_over(darkness, "のくらやみが治った！");

  if (f.status[burn]) {
    show_and_wait(g, status_wait_ms);
    say("はやけどでダメージを受けている！");
    play_status_animation(g, b, burn, who);
    const int64_t d = f.max_hp / 21;
    lose_hp(d);
    show_loss(d);
    end_if_over(burn, "のやけどが治った！");
  }
}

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

void party_status_phase(core::game& g, battle_state& b) {
  status_phase(g, b, side::party);
  b.party_status_done = true;
}

void enemy_status_phase(core::game& g, battle_state& b) {
  status_phase(g, b, side::enemy);
}

int choose_enemy_technique(core::game& g, battle_state& b) {
  b.command_cursor = 0;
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
