// The program's run: the close handler, the title and the screens after it, and the way it ends.
#include "flow/start.h"

#include "core/services.h"

namespace flow {

using core::game;
using core::next_screen;
using core::program_end;

namespace {

void close_handler(void* context, platform::window_id which) {
  form_unload(*static_cast<game*>(context), which);
}

}  // namespace

int run_program(game& g) {
  g.host.set_close_handler(&close_handler, &g);
  try {
    run_screens(g, run_title(g));
  } catch (const program_end& end) {
    return end.exit_code;
  }
  return 0;
}

}  // namespace flow
