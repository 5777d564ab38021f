// The fighting party monster and the opponent as the user and the target of an action.
#include "battle/battle_fighter.h"

#include "core/numbers.h"
#include "core/species_table.h"

namespace battle {

namespace {

// Records keep their numbers as fixed4, while a fighter carries whole ones.
int64_t rounded(core::fixed4 v) {
  return v.rounded();
}

}  // namespace

// Abilities are copied, but HP, conditions and stages are bound by reference, so a fighter must
// not outlive b. It is tied to the slot active at the call: after an exchange a new one is needed.
fighter fighter_of(core::game& g, battle_state& b, side who) {
  if (who == side::party) {
    const int s = g.active_slot;
    const core::monster_record& m = active_record(g);
    const int species = static_cast<int>(rounded(m.species));
    // The values must follow the order of the struct's members; two swapped abilities would still
    // compile.
    return {who,
            species,
            std::string(core::species_of(species).name),
            rounded(m.max_hp),
            rounded(m.attack),
            rounded(m.defence),
            rounded(m.intelligence),
            rounded(m.dexterity),
            rounded(m.luck),
            b.party_hp[s],
            b.party_status[s],
            b.party_status_turns[s],
            b.party_attack_stage[s],
            b.party_defence_stage[s],
            b.party_accuracy_stage[s],
            b.party_evasion_stage[s]};
  }
  // The opponent's numbers are taken without rounding.
  const core::enemy_record& e = b.enemy;
  return {who,
          e.species,
          std::string(core::species_of(e.species).name),
          e.max_hp,
          e.attack,
          e.defence,
          e.intelligence,
          e.dexterity,
          e.luck,
          b.enemy_hp,
          b.enemy_status,
          b.enemy_status_turns,
          b.enemy_attack_stage,
          b.enemy_defence_stage,
          b.enemy_accuracy_stage,
          b.enemy_evasion_stage};
}

// A negative amount would raise the HP.
void lower_hp(hp_value& hp, int64_t amount) {
  hp -= amount;
}

}  // namespace battle
