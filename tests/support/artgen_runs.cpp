#include "support/artgen_runs.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_support {

#ifdef QUILLOMAR_ARTGEN
const artgen_runs& artgen_twice() {
  // Removed again when the process ends.
  static artgen_runs runs;
  if (runs.exit_codes.empty())
    for (const char* name : {"run1", "run2"}) {
      const std::string command =
          std::string("\"") + QUILLOMAR_ARTGEN + "\" \"" + runs.run(name).string() + "\"";
      runs.exit_codes[name] = std::system(command.c_str());
    }
  return runs;
}
#endif

std::map<std::string, std::string> read_tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[std::filesystem::relative(entry.path(), root).string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

}  // namespace test_support
