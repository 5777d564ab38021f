// Putting the saved game on disk as one step that happens whole or not at all.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/save_format.h"

namespace screens {

// Writes `contents` to the file at `path` and has it reach the disk; returns why it failed, or
// nothing.
using file_writer =
    std::function<std::optional<std::string>(const std::string& path, const std::string& contents)>;
std::optional<std::string> write_file_synced(const std::string& path, const std::string& contents);

// Replaces the three files with `lines`: each line goes to a temporary file beside its file first,
// and the old files are replaced only once all three are written, so a failure part-way leaves the
// old saved game as it was. Creates "Data" when it is missing. Returns the file and the reason of a
// failure, or nothing.
std::optional<save_error> write_save_files(const save_lines& lines,
                                           const file_writer& write = write_file_synced);

}  // namespace screens
