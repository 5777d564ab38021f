// Headless battles per second: a level-1 starter fights wild opponents at the weak habitat on the
// headless host, Z pressed every 200 ms of virtual time, until the battle hands the game back. The
// drawing runs as in a real battle; only the waits take no real time. Not a test: scripts/bench
// prints its figure beside the real window's.
//
//   battle_bench [BATTLES]   (default 100)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle.h"
#include "core/art.h"
#include "core/game.h"
#include "core/learnset_table.h"
#include "core/monsters.h"
#include "core/places.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr int starter_species = 82;  // the first of the opening's four
constexpr core::place_number habitat = core::place_weak_habitat;

enum class outcome { back_in_menu, game_over, stuck };

outcome one_battle(platform::headless_host& host, core::game& g) {
  g.party = {};
  g.storage = {};
  g.party[0] = core::level_one_record(starter_species);
  g.party[0].technique[0] = core::learnset_of(starter_species).front().technique_id;
  g.active_slot = 0;
  g.z_key_latch = false;
  g.x_key_latch = false;
  core::init_places(g.places, g.breeder_level);
  host.show_window(platform::window_id::frm_battle);

  // A press every 200 ms acknowledges every line and always picks the first technique.
  uint32_t next_press = host.clock_ms();
  host.on_pump([&next_press](platform::headless_host& h) {
    if (h.clock_ms() < next_press) return;
    h.tap(platform::key::confirm_key, h.clock_ms() + 1, 100);
    next_press = h.clock_ms() + 200;
  });
  host.stop_after(host.clock_ms() + 30 * 60 * 1000);
  try {
    const core::next_screen next = battle::run_battle(g, habitat);
    return next.kind == core::screen_kind::game_over ? outcome::game_over : outcome::back_in_menu;
  } catch (const platform::headless_stop&) {
    return outcome::stuck;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int battles = argc > 1 ? std::atoi(argv[1]) : 100;
  if (battles <= 0) {
    std::fprintf(stderr, "usage: battle_bench [BATTLES]\n");
    return 2;
  }
  platform::headless_host host;
  core::game g(host);
  core::attach_window_pictures(g, nullptr);
  core::make_blank_art(g);
  host.set_clock(1000);

  int won = 0, lost = 0, stuck = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < battles; ++i) {
    switch (one_battle(host, g)) {
      case outcome::back_in_menu:
        ++won;
        break;
      case outcome::game_over:
        ++lost;
        break;
      case outcome::stuck:
        ++stuck;
        break;
    }
    host.advance(1000);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d battles in %.2f s: %.1f battles/s (back in the menu %d, game over %d, stuck %d)\n", battles,
              seconds, battles / seconds, won, lost, stuck);
  return stuck == 0 ? 0 : 1;
}
