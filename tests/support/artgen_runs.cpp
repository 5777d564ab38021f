// Finding the build's two artgen runs and their exit codes.
#include "support/artgen_runs.h"

#include <fstream>
#include <iterator>

namespace test_support {

// Gives tests the results of the build's artgen runs and reads folder trees into maps for
// comparison. The run data is gathered once, in a function-local static, and shared by later
// callers.
const artgen_runs& artgen_twice() {
  static const artgen_runs runs = [] {
    artgen_runs r;
#ifdef QUILLOMAR_ARTGEN_TREE
    r.made = true;
    r.root = QUILLOMAR_ARTGEN_TREE;
#endif
    if (!r.made) return r;
    // Each run's exit code stands beside its folder.
    for (const char* name : {"run1", "run2"}) {
      std::ifstream in(r.run(name).string() + ".exit");
      int code = -1;
      in >> code;
      // Text that is not a number makes the extraction store 0, which would look like success, so
      // the stream's state decides.
      r.exit_codes[name] = in ? code : -1;
    }
    return r;
  }();
  return runs;
}

std::map<std::string, std::string> read_tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) {
      // Binary mode keeps the bytes exact, without newline translation.
      std::ifstream in(entry.path(), std::ios::binary);
      files[std::filesystem::relative(entry.path(), root).string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

}  // namespace test_support
