// Monster records and seeds for tests: the one record builder, the plain fighter most rule tests
// use, and the seed search that steers the generator's draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/monsters.h"
#include "core/random.h"
#include "core/records.h"

namespace test_support {

// A record with every field given; technique slots past the list stay empty.
inline core::monster_record record(int64_t species, int64_t level, int64_t max_hp, int64_t attack,
                                   int64_t defence, int64_t intelligence, int64_t dexterity, int64_t luck,
                                   const std::vector<int64_t>& techniques, int64_t exp_threshold,
                                   int64_t exp = 0) {
  return core::make_record(species, level, max_hp, attack, defence, intelligence, dexterity, luck, techniques,
                           exp_threshold, exp);
}

// A plain fighter: abilities of 10 but the luck, which decides who moves first.
inline core::monster_record make_monster(int species, int level = 5, int max_hp = 40, int luck = 10,
                                         const std::vector<int64_t>& techniques = {1}) {
  return record(species, level, max_hp, 10, 10, 10, 10, luck, techniques, 50);
}

// The first seed whose generator, fresh from the seed, satisfies the test.
inline uint64_t seed_where(const std::function<bool(core::random_source&)>& test) {
  for (uint64_t s = 1;; ++s) {
    core::random_source r;
    r.seed(s);
    if (test(r)) return s;
  }
}

// A seed whose first choice among 100 is r.
inline uint64_t seed_giving_percent(int r) {
  return seed_where([r](core::random_source& x) { return x.choose(100) == r; });
}

}  // namespace test_support
