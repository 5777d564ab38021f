#include "screens/save_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <variant>

#include "core/places.h"
#include "core/services.h"
#include "screens/screens.h"

namespace screens {

namespace {

std::string errno_reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    case EACCES:
    case EPERM:
      return "アクセスが許可されていません。";
    case EROFS:
      return "読み取り専用の場所です。";
    case EISDIR:
      return "同じ名前のフォルダがあります。";
    case ENOENT:
      return "ファイルがありません。";
    default:
      return std::string("入出力のエラーです（") + std::strerror(err) + "）。";
  }
}

std::optional<std::string> read_file(const char* path, std::string& out) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno_reason(errno);
  out.clear();
  std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return errno_reason(err);
    }
    out.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return std::nullopt;
}

[[noreturn]] void stop_program(core::game& g, const std::string& report) {
  g.host.report_error(report);
  throw core::program_end{1};
}

void rebuild_place_statuses(core::game& g) {
  if (g.breeder_level >= 1 && g.breeder_level <= 6) {
    core::apply_place_statuses(g.places, g.breeder_level);
    return;
  }
  // No level the game writes lands here; the tournaments keep whatever statuses they had.
  for (int p : {0, 1, 2, 5, 9}) g.places.place_status[static_cast<size_t>(p)] = core::place_statuses::locked;
  for (int p : {4, 8}) g.places.place_status[static_cast<size_t>(p)] = core::place_statuses::open;
}

void save_now(core::game& g) {
  const save_lines lines = format_save(g.party, g.storage, g.breeder_level);
  if (auto error = write_save_files(lines)) stop_program(g, failed_save_report(*error));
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
    core::pump_events(g);
    core::wait_ms(g, core::frame_period_ms);
    menu.clear();
    core::release_z_latch_if_up(g);
    core::release_x_latch_if_up(g);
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

std::optional<std::string> write_file_synced(const std::string& path, const std::string& contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno_reason(errno);
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return errno_reason(err);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return errno_reason(err);
  }
  if (::close(fd) != 0) return errno_reason(errno);
  return std::nullopt;
}

std::optional<save_error> write_save_files(const save_lines& lines, const file_writer& write) {
  if (::mkdir("Data", 0755) != 0 && errno != EEXIST) return save_error{"Data", errno_reason(errno)};
  const std::array<std::pair<std::string, const std::string*>, 3> files{{
      {party_file, &lines.party},
      {storage_file, &lines.storage},
      {progress_file, &lines.progress},
  }};
  std::array<std::string, 3> temps;
  for (size_t i = 0; i < files.size(); ++i) temps[i] = files[i].first + ".tmp";
  auto discard_temps_from = [&](size_t first) {
    for (size_t i = first; i < temps.size(); ++i) ::unlink(temps[i].c_str());
  };

  for (size_t i = 0; i < files.size(); ++i) {
    if (auto reason = write(temps[i], *files[i].second)) {
      discard_temps_from(0);
      return save_error{temps[i], *reason};
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
      const int err = errno;
      discard_temps_from(i);
      return save_error{files[i].first, errno_reason(err)};
    }
  }
  // Makes the renames themselves durable. The new files are in place by now, so a directory that
  // cannot be synced is no reason to call the save failed.
  const int dir = ::open("Data", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

void read_save_data(core::game& g) {
  const std::array<const char*, 3> paths{party_file, storage_file, progress_file};
  save_lines files;
  const std::array<std::string*, 3> texts{&files.party, &files.storage, &files.progress};
  for (size_t i = 0; i < paths.size(); ++i)
    if (auto reason = read_file(paths[i], *texts[i]))
      stop_program(g, damaged_save_report({paths[i], *reason}));

  // Checked in full before anything of the running game changes.
  const auto result = parse_save(files);
  if (const auto* error = std::get_if<save_error>(&result)) stop_program(g, damaged_save_report(*error));
  const saved_game& saved = std::get<saved_game>(result);
  g.party = saved.party;
  g.breeder_level = saved.breeder_level;
  rebuild_place_statuses(g);
  g.storage = saved.storage;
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
