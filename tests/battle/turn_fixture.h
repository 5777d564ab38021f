// A battle in the middle of a turn: party monster ボウ (species 82) against ぷにょ (species 1), both
// with plain abilities, the player's turn open and its status phase done; draws are steered by
// choosing the generator's seed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_hit.h"
#include "battle/battle_message.h"
#include "battle_fixture.h"

namespace battle_test {

inline const std::string party_name = "ボウ";
inline const std::string enemy_name = "ぷにょ";

// The fixture's two monsters in battle on place 12, the player's turn open.
inline void start_plain_turn(core::game& g, battle::battle_state& b) {
  g.party[0] = make_monster(82, 5, 40, 10, {1});
  battle::set_up_battle(g, b, core::place_colosseum);
  b.enemy = core::enemy_record{1, 5, 40, 10, 10, 10, 10, 10, {1}};
  b.enemy_species = 1;
  b.enemy_hp = 40;
  b.party_hp[0] = 40;
  b.enemy_turn = false;
  b.party_status_done = true;
  g.pics.pic_menu2.clear();  // without the appearance lines
}

struct turn_scenario : battle_scenario {
  // Every change of the message window, as the lines stood at each pump of the host.
  std::vector<std::string> messages_seen;
  std::vector<uint32_t> seen_at;  // the host's clock when each was first seen

  turn_scenario() {
    start_plain_turn(g, b);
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

  std::vector<std::string> message_lines() const { return test_support::texts(g.pics.pic_menu2); }
};

// The message window as an action leaves it before its later steps.
inline void clear_and_print(turn_scenario& s, const std::string& line) {
  battle::clear_message(s.g);
  battle::print_message(s.g, line);
}

// A host that keeps what the message window held each time the battle window was put on screen,
// and what it held at each event pump: a line the player is meant to read stands through waits.
class showing_host : public platform::headless_host {
 public:
  const platform::surface* message = nullptr;
  std::vector<std::string> shown;   // at each present of the battle window
  std::vector<std::string> waited;  // at each pump, that is inside every wait

  void present(platform::window_id w) override {
    headless_host::present(w);
    if (w == platform::window_id::frm_battle) note(shown);
  }
  void pump_events() override {
    note(waited);
    headless_host::pump_events();
  }

 private:
  void note(std::vector<std::string>& where) const {
    const std::string now = message->printed_text();
    if (!now.empty() && (where.empty() || where.back() != now)) where.push_back(now);
  }
};

// The same turn as turn_scenario, on a host that tells what reached the screen.
struct shown_turn {
  showing_host host;
  core::game g{host};
  battle::battle_state b;

  shown_turn() {
    core::attach_window_pictures(g, nullptr);
    core::make_blank_art(g);
    core::init_places(g.places, g.breeder_level);
    host.set_clock(1000);
    start_plain_turn(g, b);
    host.message = &g.pics.pic_menu2;
  }
  void seed(const std::function<bool(core::random_source&)>& test) { g.random.seed(seed_where(test)); }
};

}  // namespace battle_test
