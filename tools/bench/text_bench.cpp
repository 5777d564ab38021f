// Headless cost of new text, with the real art and the real font: a step of an HP count-down (a
// fresh number each frame) and a cleared message panel with a new line each frame. Both rasterise
// a line never drawn before, as a battle does while it plays. Not a test: scripts/bench prints its
// figures (each the best of seven rounds) beside the real window's. It uses only what builds of
// long ago have too, so the bench can build it against an older tree to show old and new side by
// side.
//
//   text_bench RUN_FOLDER [STEPS]    RUN_FOLDER: made by artgen (its Art/); STEPS default 900
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_state.h"
#include "core/art.h"
#include "core/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/png_picture.h"
#include "platform/sdl/ttf_font.h"

namespace {

using clock_type = std::chrono::steady_clock;

double micros_per_step(clock_type::time_point start, int steps) {
  return std::chrono::duration<double, std::micro>(clock_type::now() - start).count() / steps;
}

// One count-down from `steps` to 0 on the opponent's panel: each value a frame.
double count_down(core::game& g, int steps) {
  battle::battle_state b;
  b.enemy.species = 82;
  b.enemy.level = 50;
  b.enemy.max_hp = static_cast<int16_t>(steps);
  b.enemy_species = 82;
  b.enemy_hp = steps;
  const auto start = clock_type::now();
  battle::animate_enemy_hp(g, b, steps, 0);
  return micros_per_step(start, steps + 1);
}

// The message panel cleared and given one line it never showed before, each frame.
double new_lines(core::game& g, int steps, int round) {
  platform::surface& panel = g.pics.pic_menu;
  const auto start = clock_type::now();
  for (int i = 0; i < steps; ++i) {
    panel.clear();
    panel.print_at(20, 20,
                   "ゼルフレアの攻撃！ " + std::to_string(round * steps + i) + "のダメージを与えた！");
    g.host.present(platform::window_id::frm_main);
  }
  return micros_per_step(start, steps);
}

// The best round: a busy machine only ever adds time.
double best(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: text_bench RUN_FOLDER [STEPS]\n");
    return 2;
  }
  const int steps = argc > 2 ? std::atoi(argv[2]) : 900;
  if (steps <= 0 || steps > 30000) {
    std::fprintf(stderr, "text_bench: STEPS must be 1 to 30000\n");
    return 2;
  }
  try {
    platform::headless_host host;
    core::game g(host);
    const platform::ttf_font text_font = platform::ttf_font::open_default(19);
    core::attach_window_pictures(g, &text_font);
    g.folder = argv[1];
    const platform::png_loader pictures;
    core::load_art(g, pictures);
    host.stop_after(0xFFFFFFFFu);
    host.show_window(platform::window_id::frm_battle);

    std::vector<double> step, line;
    count_down(g, steps);  // warms the caches once
    for (int round = 0; round < 7; ++round) {
      step.push_back(count_down(g, steps));
      line.push_back(new_lines(g, steps, round));
    }
    std::printf("count-down step: %.1f us\nnew line on a cleared panel: %.1f us\n", best(step), best(line));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "text_bench: %s\n", e.what());
    return 1;
  }
}
