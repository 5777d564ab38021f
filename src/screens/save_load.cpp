// The save and load screens, and reading the saved game into the running one.
#include <array>
#include <optional>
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

// Another copy of the game on the same run folder holds the save folder only while it saves or
// reads, a moment; a disk that takes longer than this to flush is reported as in use.
constexpr uint32_t folder_wait_ms = 2000;
constexpr int32_t folder_retry_ms = 20;

bool in_use(const std::optional<save_error>& result) {
  return result && result->in_use;
}
template <class value>
bool in_use(const std::variant<value, save_error>& result) {
  const auto* error = std::get_if<save_error>(&result);
  return error != nullptr && error->in_use;
}

// Tries again while the folder is in use, letting window events run, for a bounded time.
template <class attempt>
auto when_folder_free(core::game& g, attempt&& step) {
  const uint32_t start = g.host.clock_ms();
  for (;;) {
    auto result = step();
    if (!in_use(result) || g.host.clock_ms() - start >= folder_wait_ms) return result;
    core::wait_ms(g, folder_retry_ms);
  }
}

// A folder in use is no fault of the save and no loss: the player is told and the game goes on
// where it was, with nothing of the running game changed, so the same choice can be made again.
void report_folder_in_use(core::game& g, const std::string& report) {
  std::array<bool, platform::window_count> shown{};
  for (int w = 0; w < platform::window_count; ++w)
    shown[static_cast<size_t>(w)] = g.host.window_visible(static_cast<platform::window_id>(w));
  g.host.report_error(report);
  for (int w = 0; w < platform::window_count; ++w)
    if (shown[static_cast<size_t>(w)] && !g.host.window_visible(static_cast<platform::window_id>(w)))
      g.host.show_window(static_cast<platform::window_id>(w));
  // The key that closed the report does not act again once the game is back (the title acts on a
  // Z that is down, latch or not). A frame first, for the shown window's focus to bring the
  // keyboard's state.
  do {
    core::wait_ms(g, core::frame_period_ms);
  } while (core::key_is_down(g, platform::key::confirm_key) ||
           core::key_is_down(g, platform::key::cancel_key));
  g.z_key_latch = true;
  g.x_key_latch = true;
}

bool save_now(core::game& g) {
  const save_lines lines = format_save(g.party, g.storage, g.breeder_level);
  const auto error = when_folder_free(g, [&] { return write_save_files(g.folder, lines); });
  if (in_use(error)) {
    report_folder_in_use(g, failed_save_report(*error));
    return false;
  }
  if (error) stop_program(g, failed_save_report(*error));
  core::play_sound(g, core::sound::saved);
  return true;
}

bool load_now(core::game& g) {
  // The sound comes before the reading, whatever the reading then finds.
  core::play_sound(g, core::sound::saved);
  return read_save_data(g);
}

struct screen_texts {
  const char* question;
  const char* keys;
  const char* finished;
};

// The frame both screens share: a question, Z to act once, Z again or X to go back.
core::next_screen run_confirm_screen(core::game& g, const screen_texts& texts, bool (*act)(core::game&)) {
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
      if (core::take_z_press(g)) done = act(g);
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

bool read_save_data(core::game& g) {
  const auto files = when_folder_free(g, [&] { return read_save_lines(g.folder); });
  if (in_use(files)) {
    report_folder_in_use(g, folder_in_use_report(std::get<save_error>(files)));
    return false;
  }
  if (const auto* error = std::get_if<save_error>(&files)) {
    // Gone since the presence test: refused as a missing file is at that test.
    if (error->missing) {
      core::play_sound(g, core::sound::refused);
      return false;
    }
    stop_program(g, damaged_save_report(*error));
  }
  // Checked in full before anything of the running game changes.
  const auto result = parse_save(std::get<save_lines>(files));
  if (const auto* error = std::get_if<save_error>(&result)) stop_program(g, damaged_save_report(*error));
  const saved_game& saved = std::get<saved_game>(result);
  g.party = saved.party;
  g.breeder_level = saved.breeder_level;
  rebuild_place_statuses(g);
  g.storage = saved.storage;
  return true;
}

bool save_files_exist(core::game& g) {
  const auto present = when_folder_free(g, [&] { return save_files_present(g.folder); });
  if (in_use(present)) {
    report_folder_in_use(g, folder_in_use_report(std::get<save_error>(present)));
    return false;
  }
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
