// Writing every default picture into Art/.
#include "pictures.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/art.h"
#include "core/species_sizes.h"
#include "core/technique_table.h"
#include "png_out.h"

namespace artgen {

namespace {

const char* const background_names[8] = {
    "pic_back1", "pic_back2",           "pic_back3",          "pic_back4",
    "pic_back5", "pic_back_tournament", "pic_back_colosseum", "pic_back_decisive",
};

}  // namespace

void write_pictures(const std::string& root) {
  const std::string art = root + "/Art/";
  auto out = [&](const std::string& name, const platform::surface& s) { write_png(art + name + ".png", s); };
  // The font is opened on first use, so the text-bearing pictures are drawn here, before any threads.
  out("title", make_title());
  out("gameover", make_gameover());
  out("main", make_main_background());
  out("pic_menu", make_dark_panel(688, 163, 1));
  out("pic_map", make_light_panel(672, 376));
  out("pic_guide", make_guide().sheet());
  out("pic_select", make_cursor_sheet_picture().sheet());
  out("pic_point", make_point_sheet());
  out("pic_states", make_dark_panel(310, 124, 2));
  out("pic_menu1", make_dark_panel(214, 163, 3));
  out("pic_menu2", make_dark_panel(457, 163, 4));
  out("pic_unusual", make_status_icons().sheet());
  out("pic_border", make_hp_frame().sheet());
  out("pic_guage", make_hp_bar().sheet());
  out("pic_die", make_fainted_mark().sheet());
  for (const core::animation_strip& s : core::status_strips)
    out("atack/" + std::to_string(s.id), make_status_strip(s.id));

  // The rest draws no text: share it out over a few threads. Each picture depends only on its
  // own number, so the order of the work changes nothing in the files.
  std::vector<std::function<void()>> jobs;
  jobs.push_back([&] { out("pic_map2", make_world_map()); });
  for (int k = 0; k < 8; ++k)
    jobs.push_back([&, k] {
      out(background_names[k], make_battle_background(k, k == 1 ? 740 : 730, k == 2 ? 595 : 594));
    });
  for (int id = 1; id <= 112; ++id)
    if (core::species_has_sheet(id))
      jobs.push_back([&, id] { out("monster/" + std::to_string(id), make_monster(id).sheet()); });
  for (int id = 1; id <= 156; ++id)
    jobs.push_back([&, id] { out("atack/" + std::to_string(id), make_technique_strip(id)); });
  std::atomic<size_t> next{0};
  std::mutex failure_lock;
  std::string failure;
  std::vector<std::thread> workers;
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t j; (j = next++) < jobs.size();) {
        try {
          jobs[j]();
        } catch (const std::exception& e) {
          const std::lock_guard<std::mutex> hold(failure_lock);
          if (failure.empty()) failure = e.what();
        }
      }
    });
  for (std::thread& t : workers) t.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace artgen
