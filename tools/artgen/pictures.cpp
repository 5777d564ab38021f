// Writing every default picture into Art/.
#include "pictures.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/art.h"
#include "core/species_sizes.h"
#include "core/species_table.h"
#include "core/technique_table.h"
#include "png_out.h"

namespace artgen {

// Works in two phases: pictures that may draw text are made one by one on the calling thread, then
// the others become jobs for a small pool. An error in the first phase leaves at once; one in the
// pool is reported after all jobs were tried.
void write_pictures(const std::string& root) {
  const std::string art = root + "/Art/";
  auto out = [&](const std::string& name, const platform::surface& s) { write_png(art + name + ".png", s); };
  // The font is opened on first use, so the text-bearing pictures are drawn here, before any threads.
  out("title", make_title());
  out("gameover", make_gameover());
  out("main", make_main_background());
  auto panel = [](std::string_view name, uint32_t seed) {
    return make_dark_panel(core::art_size(name).width, core::art_size(name).height, seed);
  };
  out("pic_menu", panel("pic_menu", 1));
  out("pic_map", make_light_panel(core::art_size("pic_map").width, core::art_size("pic_map").height));
  out("pic_guide", make_guide().sheet());
  out("pic_select", make_cursor_sheet_picture().sheet());
  out("pic_point", make_point_sheet());
  out("pic_states", panel("pic_states", 2));
  out("pic_menu1", panel("pic_menu1", 3));
  out("pic_menu2", panel("pic_menu2", 4));
  out("pic_unusual", make_status_icons().sheet());
  out("pic_border", make_hp_frame().sheet());
  out("pic_guage", make_hp_bar().sheet());
  out("pic_die", make_fainted_mark().sheet());
  // These stay on the calling thread because the sleep strip draws a letter.
  for (const core::animation_strip& s : core::status_strips)
    out("atack/" + std::to_string(s.id), make_status_strip(s.id));

  // The rest draws no text: share it out over a few threads. Each picture depends only on its
  // own number, so the order of the work changes nothing in the files.
  std::vector<std::function<void()>> jobs;
  jobs.push_back([&] { out("pic_map2", make_world_map()); });
  // The index is captured by value, since the job runs after the loop has moved on.
  for (size_t k = 0; k < core::battle_background_names.size(); ++k)
    jobs.push_back([&, k] {
      const std::string_view name = core::battle_background_names[k];
      const platform::picture_size size = core::art_size(name);
      out(std::string(name), make_battle_background(static_cast<int>(k), size.width, size.height));
    });
  for (int id = 1; id < core::species_table_rows; ++id)
    if (core::species_has_sheet(id))
      jobs.push_back([&, id] { out("monster/" + std::to_string(id), make_monster(id).sheet()); });
  for (int id = 1; id < core::technique_table_rows; ++id)
    jobs.push_back([&, id] { out("atack/" + std::to_string(id), make_technique_strip(id)); });
  // Each increment hands out a different index, so no job runs twice. The job list must not change
  // once the workers start, as they read it without a lock.
  std::atomic<size_t> next{0};
  std::mutex failure_lock;
  std::string failure;
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of one
  // worker.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t j; (j = next++) < jobs.size();) {
        try {
          jobs[j]();
        } catch (const std::exception& e) {
          // An exception leaving a thread's function would end the program, so it is caught here.
          // Only the first message is kept, and the worker goes on to the next job.
          const std::lock_guard<std::mutex> hold(failure_lock);
          if (failure.empty()) failure = e.what();
        }
      }
    });
  // The jobs refer to locals of this function, so every thread must finish before it returns or
  // throws. Joining also makes it valid to read the failure text without the lock.
  for (std::thread& t : workers) t.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace artgen
