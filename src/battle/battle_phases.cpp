/*
 * Passes the turn between the two sides through b.enemy_turn. Each hand-over looks at
 * b.flinch_pending first: if set, it is cleared and the turn stays with the side that just acted.
 * Otherwise the turn changes, party_status_done is reset and the side about to act has its
 * conditions counted down.
 */
#include "battle/battle_phases.h"

#include "battle/battle_draw.h"
#include "core/services.h"

namespace battle {

namespace {

void enemy_status_phase(core::game&, battle_state&) {}

// The opponent's choice among its filled technique slots; 0 while it has none to use.
int choose_enemy_technique(core::game&, battle_state&) {
  return 0;
}

void hand_over_after_enemy(core::game& g, battle_state& b) {
  if (b.flinch_pending) {
    b.flinch_pending = false;
    return;
  }
  b.enemy_turn = false;
  b.party_status_done = false;
  // Only a set condition above 0 loses a turn, so counters stop at 0 and the flag itself stays.
  for (int i = 0; i < condition_count; ++i)
    if (b.party_status[g.active_slot][i] && b.party_status_turns[g.active_slot][i] > 0)
      --b.party_status_turns[g.active_slot][i];
  draw_status_panels(g, b);
  core::wait_ms(g, 400);
}

}  // namespace

void party_status_phase(core::game&, battle_state& b) {
  b.party_status_done = true;
}

void resolve_technique(core::game&, battle_state&, side, int) {}

void hand_over_after_player(core::game& g, battle_state& b) {
  if (b.flinch_pending) {
    b.flinch_pending = false;
    return;
  }
  b.enemy_turn = true;
  b.party_status_done = false;
  for (int i = 0; i < condition_count; ++i)
    if (b.enemy_status[i] && b.enemy_status_turns[i] > 0) --b.enemy_status_turns[i];
  draw_status_panels(g, b);
  core::wait_ms(g, 400);
}

void enemy_phase(core::game& g, battle_state& b) {
  enemy_status_phase(g, b);
  // Cleared first, so a hit from an earlier action does not count for this one.
  b.damage_dealt = false;
  if (!b.enemy_cannot_act && b.enemy_hp > 0)
    if (const int id = choose_enemy_technique(g, b); id > 0) resolve_technique(g, b, side::enemy, id);
  hand_over_after_enemy(g, b);
}

}  // namespace battle
