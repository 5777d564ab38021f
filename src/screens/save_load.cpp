// The save and load screens, and reading the saved game into the running one.
#include <variant>

#include "core/places.h"
#include "core/services.h"
#include "screens/save_files.h"
#include "screens/screens.h"

namespace screens {

namespace {

[[noreturn]] void stop_program(core::game& g, const std::string& report) {
  g.host.report_error(report);
  throw core::program_end{1};
}

void rebuild_place_statuses(core::game& g) {
  if (g.breeder_level >= 1 && g.breeder_level <= core::champion_level) {
    core::apply_place_statuses(g.places, g.breeder_level);
    return;
  }
  // No level the game writes lands here; the tournaments keep whatever statuses they had.
  for (int p : {0, 1, 2, 5, 9}) g.places.place_status[static_cast<size_t>(p)] = core::place_statuses::locked;
  for (int p : {4, 8}) g.places.place_status[static_cast<size_t>(p)] = core::place_statuses::open;
}

void save_now(core::game& g) {
  const save_lines lines = format_save(g.party, g.storage, g.breeder_level);
  if (auto error = write_save_files(g.folder, lines)) stop_program(g, failed_save_report(*error));
  core::play_sound(g, core::sound::saved);
}

void load_now(core::game& g) {
  read_save_data(g);
  // Only a game that was read and checked earns the completion sound.
  core::play_sound(g, core::sound::saved);
}

struct screen_texts {
  const char* question;
  const char* keys;
  const char* finished;
};

// The frame both screens share: a question, Z to act once, Z again or X to go back.
core::next_screen run_confirm_screen(core::game& g, const screen_texts& texts, void (*act)(core::game&)) {
  platform::surface& menu = g.pics.pic_menu;
  bool done = false;
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true, .release_x = true});
    menu.clear();
    if (done) {
      menu.print_at(130, 40, texts.finished);
      if (core::take_z_press(g)) {
        core::play_sound(g, core::sound::confirm);
        g.pics.pic_map.clear();
        return {};
      }
    } else {
      menu.print_at(130, 40, texts.question);
      menu.print(texts.keys);
      if (core::take_z_press(g)) {
        act(g);
        done = true;
      }
    }
    if (core::take_x_press(g)) {
      core::play_sound(g, core::sound::cancel);
      g.pics.pic_map.clear();
      return {};
    }
    g.host.present(platform::window_id::frm_main);
  }
}

}  // namespace

void read_save_data(core::game& g) {
  const auto files = read_save_lines(g.folder);
  if (const auto* error = std::get_if<save_error>(&files)) stop_program(g, damaged_save_report(*error));
  // Checked in full before anything of the running game changes.
  const auto result = parse_save(std::get<save_lines>(files));
  if (const auto* error = std::get_if<save_error>(&result)) stop_program(g, damaged_save_report(*error));
  const saved_game& saved = std::get<saved_game>(result);
  g.party = saved.party;
  g.breeder_level = saved.breeder_level;
  rebuild_place_statuses(g);
  g.storage = saved.storage;
}

bool save_files_exist(core::game& g) {
  const auto present = save_files_present(g.folder);
  if (const auto* error = std::get_if<save_error>(&present)) stop_program(g, damaged_save_report(*error));
  return std::get<bool>(present);
}

core::next_screen save_game(core::game& g) {
  return run_confirm_screen(g,
                            {"今までのデータに上書きしていいですか？",
                             "Ｚでセーブ、Ｘでキャンセルすることができます。", "セーブが完了しました。"},
                            save_now);
}

core::next_screen load_game(core::game& g) {
  return run_confirm_screen(
      g,
      {"ロードしていいですか？", "Ｚでロード、Ｘでキャンセルすることができます。", "ロードが完了しました。"},
      load_now);
}

}  // namespace screens
