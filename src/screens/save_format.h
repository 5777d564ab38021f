// The saved game's three one-line files: writing a game into their lines and reading their
// contents back into a checked game. Pure text in, text out; no files and no host here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/records.h"

namespace screens {

inline constexpr const char* party_file = "Data/1.dat";
inline constexpr const char* storage_file = "Data/2.dat";
inline constexpr const char* progress_file = "Data/3.dat";

// The longest line the game writes is a full storage: 151 entries of 15 fields, each at most
// 21 characters ("-922337203685477.5808"), 14 commas and a slash. A first line longer than the
// limit, twenty times that, is a damaged file; it keeps every read of a save within a few MB.
inline constexpr size_t longest_save_line =
    static_cast<size_t>(core::storage_size) *
    (core::monster_record_fields * 21 + core::monster_record_fields - 1 + 1);
inline constexpr size_t save_line_limit = 1 << 20;
static_assert(save_line_limit >= 20 * longest_save_line);

struct saved_game {
  core::party_slots party{};
  core::storage_entries storage{};
  uint8_t breeder_level = 1;
  int16_t last_stored_index = -1;
  friend bool operator==(const saved_game&, const saved_game&) = default;
};

// The complete contents of the three files, line ends included.
struct save_lines {
  std::string party;
  std::string storage;
  std::string progress;
};

// Which file and what is wrong with it, in words for the player.
struct save_error {
  std::string file;
  std::string reason;
  // Another copy of the game holds the save folder: nothing is wrong with it, and the same step
  // can be tried again once that copy is done.
  bool in_use = false;
  // The file's name leads to no file: the save counts as missing, as at the presence test.
  bool missing = false;
};

// The index of the entry before the first empty one: -1 for an empty storage, 150 for a full one.
int16_t last_stored_index(const core::storage_entries& storage);

save_lines format_save(const core::party_slots& party, const core::storage_entries& storage,
                       uint8_t breeder_level);

// Reads the three files' contents (only their first lines count) and checks that they hold a game
// the rest of the program can run with; anything else is an error naming the file.
std::variant<saved_game, save_error> parse_save(const save_lines& files);

// The texts with which a damaged save or a failed save stops the program.
std::string damaged_save_report(const save_error& error);
std::string failed_save_report(const save_error& error);
// The text for a reading refused because another copy of the game holds the folder.
std::string folder_in_use_report(const save_error& error);

}  // namespace screens
