// The real host's event handling, on SDL's window-less video driver: events are pushed into SDL's
// queue as the keyboard would put them there. And its X error filter, on an X server of its own.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, Status, Bool) would clash with ordinary names.
#include <X11/Xlib.h>

namespace platform {
namespace {

TEST(sdl_host, a_key_down_that_ends_a_wait_is_seen_by_the_next_key_reading) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl_host host;
  host.show_window(window_id::frm_main);
  host.pump_events();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_z;
  e.key.keysym.scancode = SDL_SCANCODE_Z;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  host.wait_for_event(5000);
  EXPECT_TRUE(host.async_key_state(key::confirm_key).pressed_since);
}

// An Xvfb of the test's own, on the display number it picks itself.
class own_x_server {
 public:
  own_x_server() {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only its own pipe stays open: a pipe of the test runner's held by the server would keep the
      // runner waiting for its end.
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      ::dup2(pipe_fds[1], 3);
      ::close_range(4, ~0U, 0);
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe_fds[1]);
    char c = 0;
    while (pid_ > 0 && ::read(pipe_fds[0], &c, 1) == 1 && c != '\n') number_ += c;
    ::close(pipe_fds[0]);
  }
  own_x_server(const own_x_server&) = delete;
  own_x_server& operator=(const own_x_server&) = delete;
  ~own_x_server() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // ":N", or "" when Xvfb could not start.
  std::string display() const { return number_.empty() ? "" : ":" + number_; }

 private:
  pid_t pid_ = -1;
  std::string number_;
};

// Makes a window and destroys it, then sends it a message as SDL's wake-up does, or maps it: X answers
// either with BadWindow, read at the XSync under whatever error handler is in force then.
void request_on_a_gone_window(bool send_event) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "the test could not connect to %s\n", XDisplayName(nullptr));
    std::_Exit(3);
  }
  const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(d, gone);
  XSync(d, False);
  if (send_event) {
    XEvent wake_up{};
    wake_up.xclient.type = ClientMessage;
    wake_up.xclient.window = gone;
    wake_up.xclient.format = 32;
    XSendEvent(d, gone, False, NoEventMask, &wake_up);
  } else {
    XMapWindow(d, gone);
  }
  XSync(d, False);
  XCloseDisplay(d);
}

TEST(sdl_host, a_message_to_a_gone_window_stays_silent_after_sdl_quits_and_other_x_errors_do_not) {
  // SDL wakes its waits with a message to the window waited on, on a connection that SDL_Quit
  // closes last, after putting back the error handler it found when it started: the failure of a
  // message to a window closed meanwhile is read then.
  // The child is forked where it stands: started afresh it would start a server of its own.
  GTEST_FLAG_SET(death_test_style, "fast");
  const own_x_server x;
  ASSERT_NE(x.display(), "") << "Xvfb could not start (run scripts/setup)";
  // Only the child, which ends here, is pointed at that server.
  const auto sdl_came_and_went = [&x] {
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl_host host;
  };
  EXPECT_EXIT(
      {
        sdl_came_and_went();
        request_on_a_gone_window(true);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  // Any other error still ends the program with Xlib's own report.
  EXPECT_EXIT(
      {
        sdl_came_and_went();
        request_on_a_gone_window(false);
        std::_Exit(0);
      },
      testing::ExitedWithCode(1), "X Error of failed request: +BadWindow");
}

}  // namespace
}  // namespace platform
