// The saved game on disk: the three files under the run folder's Data/, written as one step that
// happens whole or not at all, even if the program is killed or the power fails part-way.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "screens/save_format.h"

namespace screens {

// A save is made in steps: each file goes to a temporary beside it and reaches the disk, then a
// small commit record says the three are complete, and only then are they renamed into place. A
// complete record is finished (rolled forward) at the next reading of Data; temporaries without one
// are thrown away, so a reader always finds the whole old save or the whole new one.
//
// Each save and each reading holds an advisory lock on the Data folder from its first step to its
// last, so that a second copy of the game on the same run folder can neither take a save in
// progress for leftovers nor read one half made. A copy that finds the folder locked does nothing
// and gets an error marked in_use naming "Data"; how long to try again is the caller's choice.
inline constexpr const char* commit_record = "Data/save.commit";

enum class save_step_kind : uint8_t { remove, create, write, sync, sync_folder, rename, open };
struct save_step {
  save_step_kind kind;
  std::string file;  // "Data/1.dat.tmp", "Data/save.commit", "Data" ...
  friend bool operator==(const save_step&, const save_step&) = default;
};
// Called before each step of a save: 0 takes the step, an errno fails it as the system would.
// Tests use it to fail a step, or to throw and leave the disk as a crash at that step would.
using save_step_hook = std::function<int(const save_step&)>;

// The calls by which saving and settling change the disk, each answering as its system call does
// (-1 and errno on failure). The game makes them straight to the system; a test can stand between
// to see which reach the disk, and in what order.
class save_disk {
 public:
  virtual ~save_disk() = default;
  virtual int make_folder(const char* path, mode_t mode);
  virtual int open_at(int dir, const char* name, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int sync(int fd);
  virtual int rename_at(int dir, const char* from, const char* to);
  virtual int remove_at(int dir, const char* name);
};
save_disk& system_disk();

// Writes the three lines under `folder` ("" for the working directory), creating Data when it is
// missing. Returns the file and the reason when the save was not made; the old save is then whole.
// A save file's name held by anything but a regular file fails the save before it commits. Once
// the commit record is on disk the save counts as made: a rename that fails after it is finished
// at the next reading of Data.
std::optional<save_error> write_save_files(const std::string& folder, const save_lines& lines,
                                           const save_step_hook& hook = {}, save_disk& disk = system_disk());

// Rolls forward a committed save, or throws away an interrupted one. Every reading of Data does
// this first. Returns the file and the reason when a committed save cannot be put in place, or
// when the commit record is there but cannot be read: then nothing is renamed or removed.
std::optional<save_error> settle_save_files(const std::string& folder, const save_step_hook& hook = {},
                                            save_disk& disk = system_disk());

// Whether all three files are there (tested 3, 2, 1, as the title and the menu do), after settling.
// Anything a file's name leads to counts, whatever it is, so that the reading says what is wrong
// with it; a name that leads nowhere, such as a link to nothing, is a missing file.
std::variant<bool, save_error> save_files_present(const std::string& folder);

// The first line of each file, read with a bound (see save_line_limit); a file that is not a
// regular file, or whose first line is too long, is an error naming it. A file gone since the
// presence test is an error marked missing.
std::variant<save_lines, save_error> read_save_lines(const std::string& folder);

}  // namespace screens
