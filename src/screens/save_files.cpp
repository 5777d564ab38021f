// Writing the save files as one whole step, one copy of the game at a time, and reading them back
// within their limits.
#include "screens/save_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

namespace screens {

namespace {

struct save_file_names {
  const char* shown;  // as the reports name it
  const char* name;   // inside Data
  const char* temp_shown;
  const char* temp_name;
};
constexpr std::array<save_file_names, 3> save_files{{
    {party_file, "1.dat", "Data/1.dat.tmp", "1.dat.tmp"},
    {storage_file, "2.dat", "Data/2.dat.tmp", "2.dat.tmp"},
    {progress_file, "3.dat", "Data/3.dat.tmp", "3.dat.tmp"},
}};
constexpr const char* record_name = "save.commit";
// A record counts only when it holds exactly this; a torn or empty one commits nothing.
constexpr std::string_view record_text = "1.dat 2.dat 3.dat\n";
constexpr const char* data_shown = "Data";
constexpr const char* not_a_file = "通常のファイルではありません。";

std::string errno_reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    case EFBIG:
      return "ファイルの大きさの制限を超えました。";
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

class file_descriptor {
 public:
  explicit file_descriptor(int fd = -1) : fd_(fd) {}
  ~file_descriptor() { reset(-1); }
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::string data_path(const std::string& folder) {
  return folder.empty() ? std::string("Data") : folder + "/Data";
}

int open_folder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Opens Data into `out` and takes its lock, held until `out` is closed. The lock belongs to this
// open folder alone, so a second copy of the game, or a second opening in this one, finds it held.
// Never waits: 0, EWOULDBLOCK when the lock is held elsewhere, or the errno of the open.
int lock_data_folder(const std::string& folder, file_descriptor& out) {
  out.reset(open_folder(data_path(folder)));
  if (!out.open()) return errno;
  for (;;) {
    if (::flock(out.get(), LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    const int err = errno;
    out.reset(-1);
    return err;
  }
}

save_error folder_error(int err) {
  if (err == EWOULDBLOCK) return {data_shown, "ほかに起動しているゲームが使っています。", true};
  return {data_shown, errno_reason(err)};
}

// 0 for a call that succeeded, otherwise its errno.
int result_of(int rc) {
  return rc == 0 ? 0 : errno;
}

// What a save's steps go through: the hook that may fail them, and the disk that takes them.
const save_step_hook no_hook;
struct save_io {
  const save_step_hook& hook;
  save_disk& disk;

  // Asks the hook, then takes the step; 0 or an errno.
  template <class step_call>
  int step(save_step_kind kind, const char* file, step_call&& call) const {
    if (hook)
      if (const int injected = hook({kind, file})) return injected;
    return call();
  }
};

int write_all(save_disk& disk, int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = disk.write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Creates `name` afresh, writes `text` and has it reach the disk. A stale file of that name goes
// first, and the new one is never opened through a link planted in its place.
std::optional<save_error> write_new_file(int dir, const char* name, const char* shown, std::string_view text,
                                         const save_io& io) {
  int err = io.step(save_step_kind::remove, shown,
                    [&] { return io.disk.remove_at(dir, name) == 0 || errno == ENOENT ? 0 : errno; });
  if (err != 0) return save_error{shown, errno_reason(err)};
  int fd = -1;
  err = io.step(save_step_kind::create, shown, [&] {
    fd = io.disk.open_at(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd >= 0 ? 0 : errno;
  });
  const file_descriptor file(fd);
  if (err == 0) err = io.step(save_step_kind::write, shown, [&] { return write_all(io.disk, fd, text); });
  if (err == 0) err = io.step(save_step_kind::sync, shown, [&] { return result_of(io.disk.sync(fd)); });
  if (err != 0) return save_error{shown, errno_reason(err)};
  return std::nullopt;
}

int sync_folder(int dir, const save_io& io) {
  return io.step(save_step_kind::sync_folder, data_shown, [&] { return result_of(io.disk.sync(dir)); });
}

enum class record_state : uint8_t { absent, complete, incomplete };

// Only a record that is not there means no record: one that is there but cannot be read may be a
// committed save's, and taking it for none would throw that save away. A link in its place is no
// record (the game writes records as plain files, never through a link) and goes like a torn one;
// only the link itself is removed.
std::variant<record_state, save_error> read_record(int dir, const save_io& io) {
  int fd = -1;
  const int err = io.step(save_step_kind::open, commit_record, [&] {
    fd = ::openat(dir, record_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd >= 0 ? 0 : errno;
  });
  const file_descriptor record(fd);
  if (err == ENOENT) return record_state::absent;
  if (err == ELOOP) return record_state::incomplete;
  if (err != 0) return save_error{commit_record, errno_reason(err)};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return save_error{commit_record, errno_reason(errno)};
  if (!S_ISREG(st.st_mode)) return save_error{commit_record, not_a_file};
  std::array<char, 64> buffer;
  size_t length = 0;
  while (length < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + length, buffer.size() - length);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return save_error{commit_record, errno_reason(errno)};
    }
    length += static_cast<size_t>(n);
  }
  return std::string_view(buffer.data(), length) == record_text ? record_state::complete
                                                                : record_state::incomplete;
}

// Puts a committed save's temporaries in place. A temporary already gone was renamed before an
// interruption, so the steps can be taken again from the start as often as needed. The save that
// made them a moment ago, under the lock, knows better: for it a temporary gone is a save lost.
// For that save a rename that fails otherwise is no failure: the record is on disk, and the next
// reading of Data finishes the renames.
std::optional<save_error> roll_forward(int dir, const save_io& io, bool own_save) {
  for (const save_file_names& f : save_files) {
    const int err = io.step(save_step_kind::rename, f.temp_shown,
                            [&] { return result_of(io.disk.rename_at(dir, f.temp_name, f.name)); });
    if (err == 0 || (err == ENOENT && !own_save)) continue;
    if (err == ENOENT) return save_error{f.temp_shown, errno_reason(err)};
    if (own_save) return std::nullopt;
    return save_error{f.shown, errno_reason(err)};
  }
  // The renames reach the disk before the record goes, or a power loss could undo them without it.
  if (const int err = sync_folder(dir, io)) {
    if (own_save) return std::nullopt;
    return save_error{data_shown, errno_reason(err)};
  }
  // A record left behind here finishes as nothing at the next reading: its temporaries are gone.
  // Its removal reaches the disk too, before a later save makes temporaries of the same names.
  if (io.step(save_step_kind::remove, commit_record,
              [&] { return result_of(io.disk.remove_at(dir, record_name)); }) == 0)
    if (const int err = sync_folder(dir, io); err != 0 && !own_save)
      return save_error{data_shown, errno_reason(err)};
  return std::nullopt;
}

// Throws away an uncommitted save's leftovers. The record goes first and for good, so that none of
// the temporaries can outlive it and be taken for part of a committed save; and what went reaches
// the disk before a new save makes temporaries of the same names. 0 or the errno of a flush.
int discard_uncommitted(int dir, const save_io& io) {
  if (io.disk.remove_at(dir, record_name) == 0)
    if (const int err = sync_folder(dir, io)) return err;
  bool removed = false;
  for (const save_file_names& f : save_files) removed |= io.disk.remove_at(dir, f.temp_name) == 0;
  return removed ? sync_folder(dir, io) : 0;
}

// Finishes or throws away whatever an earlier save left in the locked folder.
std::optional<save_error> settle(int dir, const save_io& io) {
  const auto record = read_record(dir, io);
  if (const auto* error = std::get_if<save_error>(&record)) return *error;
  if (std::get<record_state>(record) == record_state::complete) return roll_forward(dir, io, false);
  if (const int err = discard_uncommitted(dir, io)) return save_error{data_shown, errno_reason(err)};
  return std::nullopt;
}

// Every save file and temporary could be larger than a size limit allows; the limit must come back
// as a write error and the usual report, not as a signal that kills the game mid-save.
void ignore_file_size_signal() {
  static const bool ignored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

// The file's first line with its end, or all of it when it has none. No more than
// save_line_limit + 2 bytes are read: the longest line allowed with its CR LF, so a longer line
// still shows as too long, whatever size the file is.
std::optional<save_error> read_first_line(int dir, const save_file_names& f, std::string& out) {
  const auto error = [&](std::string reason) { return save_error{f.shown, std::move(reason)}; };
  // Non-blocking, so that a FIFO in the file's place cannot hold the game at the open.
  const file_descriptor file(::openat(dir, f.name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.open()) {
    const int err = errno;
    return save_error{f.shown, errno_reason(err), false, err == ENOENT};
  }
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return error(errno_reason(errno));
  if (!S_ISREG(st.st_mode)) return error(not_a_file);
  constexpr size_t most = save_line_limit + 2;
  out.clear();
  std::array<char, 16384> buffer;
  while (out.size() < most) {
    const ssize_t n = ::read(file.get(), buffer.data(), std::min(buffer.size(), most - out.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return error(errno_reason(errno));
    }
    const auto* line_end = static_cast<const char*>(std::memchr(buffer.data(), '\n', static_cast<size_t>(n)));
    if (line_end != nullptr) {
      out.append(buffer.data(), static_cast<size_t>(line_end - buffer.data()) + 1);
      break;
    }
    out.append(buffer.data(), static_cast<size_t>(n));
  }
  return std::nullopt;
}

// A rename puts a save file in place of a file or of nothing. Anything else at its name, a folder,
// a link or a device, would make the rename fail after the save is told it was made, or replace
// what is not the game's: the save stops before it commits and says which name is in the way.
std::optional<save_error> blocked_save_file(int dir) {
  for (const save_file_names& f : save_files) {
    struct stat st {};
    if (::fstatat(dir, f.name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return save_error{f.shown, errno_reason(errno)};
    }
    if (!S_ISREG(st.st_mode)) return save_error{f.shown, not_a_file};
  }
  return std::nullopt;
}

}  // namespace

int save_disk::make_folder(const char* path, mode_t mode) {
  return ::mkdir(path, mode);
}
int save_disk::open_at(int dir, const char* name, int flags, mode_t mode) {
  return ::openat(dir, name, flags, mode);
}
ssize_t save_disk::write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int save_disk::sync(int fd) {
  return ::fsync(fd);
}
int save_disk::rename_at(int dir, const char* from, const char* to) {
  return ::renameat(dir, from, dir, to);
}
int save_disk::remove_at(int dir, const char* name) {
  return ::unlinkat(dir, name, 0);
}

save_disk& system_disk() {
  static save_disk disk;
  return disk;
}

std::optional<save_error> write_save_files(const std::string& folder, const save_lines& lines,
                                           const save_step_hook& hook, save_disk& disk) {
  ignore_file_size_signal();
  const save_io io{hook, disk};
  const std::string data = data_path(folder);
  if (disk.make_folder(data.c_str(), 0755) == 0) {
    // The new folder's own name reaches the disk with the save.
    const file_descriptor parent(open_folder(folder.empty() ? "." : folder));
    if (parent.open()) disk.sync(parent.get());
  } else if (errno != EEXIST) {
    return save_error{data_shown, errno_reason(errno)};
  }
  file_descriptor folder_fd;
  if (const int err = lock_data_folder(folder, folder_fd)) return folder_error(err);
  const int dir = folder_fd.get();
  // A committed save from an earlier run is finished first: the new one replaces it whole.
  if (auto error = settle(dir, io)) return error;
  // Whatever earlier saves removed is on disk before the first new temporary exists, even where
  // their own flush failed: an old record brought back by a power loss beside half-written
  // temporaries would put them in place.
  if (const int err = sync_folder(dir, io)) return save_error{data_shown, errno_reason(err)};

  const auto abandon = [&](const save_error& error) {
    discard_uncommitted(dir, {no_hook, disk});
    return error;
  };
  const std::array<const std::string*, 3> texts{&lines.party, &lines.storage, &lines.progress};
  for (size_t i = 0; i < save_files.size(); ++i)
    if (auto error = write_new_file(dir, save_files[i].temp_name, save_files[i].temp_shown, *texts[i], io))
      return abandon(*error);
  if (const int err = sync_folder(dir, io)) return abandon({data_shown, errno_reason(err)});
  if (auto error = blocked_save_file(dir)) return abandon(*error);
  if (auto error = write_new_file(dir, record_name, commit_record, record_text, io)) return abandon(*error);
  if (const int err = sync_folder(dir, io)) return abandon({data_shown, errno_reason(err)});
  // The lock keeps out only the game's own copies: something else may have removed a temporary
  // since it was written. Found before anything is renamed, the old save is still whole, and the
  // record goes first so that the next reading cannot take the missing one for renamed.
  for (const save_file_names& f : save_files) {
    struct stat st {};
    if (::fstatat(dir, f.temp_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
      return abandon({f.temp_shown, errno_reason(errno)});
  }
  // Committed: from here the next reading of Data finds the new save, and the player is told it
  // was made, unless one of its files is gone from under the lock.
  if (auto error = roll_forward(dir, io, true)) return abandon(*error);
  return std::nullopt;
}

std::optional<save_error> settle_save_files(const std::string& folder, const save_step_hook& hook,
                                            save_disk& disk) {
  file_descriptor folder_fd;
  const int err = lock_data_folder(folder, folder_fd);
  // Without a Data folder there is nothing to settle; the reading that follows names the fault.
  if (err == ENOENT || err == ENOTDIR) return std::nullopt;
  if (err != 0) return folder_error(err);
  return settle(folder_fd.get(), {hook, disk});
}

std::variant<bool, save_error> save_files_present(const std::string& folder) {
  file_descriptor folder_fd;
  const int err = lock_data_folder(folder, folder_fd);
  if (err == ENOENT || err == ENOTDIR) return false;
  if (err != 0) return folder_error(err);
  if (auto error = settle(folder_fd.get(), {no_hook, system_disk()})) return *error;
  // Whatever a name leads to counts, a folder or a FIFO too, so that the reading names it; only a
  // name that leads to nothing, not there or a link to nothing, is a missing file.
  const auto present = [&](const save_file_names& f) {
    struct stat st {};
    return ::fstatat(folder_fd.get(), f.name, &st, 0) == 0 || errno != ENOENT;
  };
  const bool third = present(save_files[2]);
  const bool second = present(save_files[1]);
  const bool first = present(save_files[0]);
  return third && second && first;
}

std::variant<save_lines, save_error> read_save_lines(const std::string& folder) {
  file_descriptor folder_fd;
  if (const int err = lock_data_folder(folder, folder_fd)) {
    if (err == EWOULDBLOCK) return folder_error(err);
    // Data gone since the presence test: no file is there, as that test would now find.
    return save_error{party_file, errno_reason(err), false, err == ENOENT || err == ENOTDIR};
  }
  if (auto error = settle(folder_fd.get(), {no_hook, system_disk()})) return *error;
  save_lines files;
  const std::array<std::string*, 3> texts{&files.party, &files.storage, &files.progress};
  for (size_t i = 0; i < save_files.size(); ++i)
    if (auto error = read_first_line(folder_fd.get(), save_files[i], *texts[i])) return *error;
  return files;
}

}  // namespace screens
