// Building monster records from the species table.
#include "core/monsters.h"

#include "core/species_table.h"

namespace core {

// Both functions start from an empty record and return it by value: one copies the base values
// found through species_of, the other takes every value from its caller unchecked.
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

monster_record make_record(int64_t species, int64_t level, int64_t max_hp, int64_t attack, int64_t defence,
                           int64_t intelligence, int64_t dexterity, int64_t luck,
                           const std::vector<int64_t>& techniques, int64_t exp_threshold, int64_t exp) {
  monster_record r{};
  r.species = species;
  r.level = level;
  r.max_hp = max_hp;
  r.attack = attack;
  r.defence = defence;
  r.intelligence = intelligence;
  r.dexterity = dexterity;
  r.luck = luck;
  // Stops at whichever is shorter: a list of two fills slots 0 and 1, and a sixth technique is
  // dropped instead of being written past the array.
  for (size_t i = 0; i < techniques.size() && i < r.technique.size(); ++i) r.technique[i] = techniques[i];
  r.exp_threshold = exp_threshold;
  r.exp = exp;
  return r;
}

}  // namespace core
