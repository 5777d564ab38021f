// A battle in the middle of a turn: party monster ボウ (species 82) against ぷにょ (species 1), both
// with plain abilities, the player's turn open and its status phase done; draws are steered by
// choosing the generator's seed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_hit.h"
#include "battle_fixture.h"

namespace battle_test {

inline const std::string party_name = "ボウ";
inline const std::string enemy_name = "ぷにょ";

// The first seed whose generator, fresh from the seed, satisfies the test.
inline uint64_t seed_where(const std::function<bool(core::random_source&)>& test) {
  for (uint64_t s = 1;; ++s) {
    core::random_source r;
    r.seed(s);
    if (test(r)) return s;
  }
}

struct turn_scenario : battle_scenario {
  // Every change of the message window, as the lines stood at each pump of the host.
  std::vector<std::string> messages_seen;
  std::vector<uint32_t> seen_at;  // the host's clock when each was first seen

  turn_scenario() {
    g.party[0] = make_monster(82, 5, 40, 10, {1});
    set_up(12);
    b.enemy = core::enemy_record{1, 5, 40, 10, 10, 10, 10, 10, {1}};
    b.enemy_species = 1;
    b.enemy_hp = 40;
    b.party_hp[0] = 40;
    b.enemy_turn = false;
    b.party_status_done = true;
    g.pics.pic_menu2.clear();  // without the appearance lines
    host.on_pump([this](platform::headless_host&) { note_message(); });
  }

  void note_message() {
    const std::string now = g.pics.pic_menu2.printed_text();
    if (!now.empty() && (messages_seen.empty() || messages_seen.back() != now)) {
      messages_seen.push_back(now);
      seen_at.push_back(host.clock_ms());
    }
  }

  void seed(const std::function<bool(core::random_source&)>& test) { g.random.seed(seed_where(test)); }

  battle::fighter party() { return battle::fighter_of(g, b, battle::side::party); }
  battle::fighter enemy() { return battle::fighter_of(g, b, battle::side::enemy); }

  std::vector<std::string> message_lines() const {
    std::vector<std::string> out;
    for (const auto& line : g.pics.pic_menu2.printed()) out.push_back(line.text);
    return out;
  }
};

// The message window as an action leaves it before its later steps.
inline void clear_and_print(turn_scenario& s, const std::string& line) {
  battle::clear_message(s.g);
  battle::print_message(s.g, line);
}

}  // namespace battle_test
