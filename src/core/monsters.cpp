// Building monster records from the species table.
#include "core/monsters.h"

#include "core/species_table.h"

namespace core {

monster_record level_one_record(int species) {
  const species_entry& s = species_of(species);
  monster_record r{};
  r.species = species;
  r.level = 1;
  r.max_hp = s.base_max_hp;
  r.attack = s.base_attack;
  r.defence = s.base_defence;
  r.intelligence = s.base_intelligence;
  r.dexterity = s.base_dexterity;
  r.luck = s.base_luck;
  r.exp_threshold = s.base_exp;
  r.exp = 0;
  return r;
}

}  // namespace core
