// A battle on the headless host: a fresh game with the place table, a party to fight with, and one
// frame at a time with keys held through its key reading.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "battle/battle_frame.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "core/random.h"
#include "core/species_table.h"
#include "support/records.h"
#include "support/scenario.h"

namespace battle_test {

using platform::key;

using test_support::make_monster;
using test_support::seed_giving_percent;
using test_support::seed_where;

struct battle_scenario : test_support::scenario {
  battle::battle_state b;

  battle_scenario() {
    core::init_places(g.places, g.breeder_level);
    g.party[0] = make_monster(82);
    host.set_clock(1000);
  }

  void set_up(core::place_number place) { battle::set_up_battle(g, b, place); }
  // A place by its number, as the tables of cases give it; a number that names no place fails.
  void set_up(int place) { set_up(core::place_numbered(place).value()); }

  // One frame; the keys go down just after it starts and up again after its key reading.
  std::optional<core::next_screen> frame(std::initializer_list<key> keys = {}) {
    const uint32_t now = host.clock_ms();
    for (key k : keys) {
      host.press(k, now + 1);
      host.release(k, now + 95);
    }
    return battle::battle_frame(g, b);
  }

  std::vector<std::string> menu_lines() const { return test_support::texts(g.pics.pic_menu1); }
  std::string message() const { return g.pics.pic_menu2.printed_text(); }
};

}  // namespace battle_test
