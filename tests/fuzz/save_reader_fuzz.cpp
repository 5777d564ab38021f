// Feeds the save reader any three file contents. Every input must either give a game that survives
// being written and read again unchanged, or an error naming one of the three files.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "screens/save_format.h"

namespace {

bool names_a_save_file(const std::string& file) {
  return file == screens::party_file || file == screens::storage_file || file == screens::progress_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  screens::save_lines files;
  files.party = input.ConsumeRandomLengthString();
  files.storage = input.ConsumeRandomLengthString();
  files.progress = input.ConsumeRemainingBytesAsString();

  const auto result = screens::parse_save(files);
  if (const auto* error = std::get_if<screens::save_error>(&result)) {
    if (!names_a_save_file(error->file) || error->reason.empty()) std::abort();
    return 0;
  }
  const auto& game = std::get<screens::saved_game>(result);
  if (game.last_stored_index != screens::last_stored_index(game.storage)) std::abort();
  const screens::save_lines lines = screens::format_save(game.party, game.storage, game.breeder_level);
  const auto again = screens::parse_save(lines);
  const auto* reread = std::get_if<screens::saved_game>(&again);
  if (reread == nullptr || !(*reread == game)) std::abort();
  return 0;
}
