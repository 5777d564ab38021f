// The real host on SDL: windows, keyboard, clock, music and sound.
#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/error_report.h"
#include "platform/sdl/ttf_font.h"

// Last: Xlib's macros (None, Status, Bool) would clash with ordinary names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/keysym.h>

#include "platform/sdl/trace.h"

namespace platform {

namespace {

constexpr const char* caption = "Quillomar";

// The keys by what they are labelled, as the player sees them on the keyboard, in the order of
// `key`: SDL's code for its events and state, X's for asking the keyboard itself.
struct key_codes {
  SDL_Keycode sdl;
  KeySym x;
};
constexpr std::array<key_codes, key_count> codes_of_keys{{
    {SDLK_z, XK_z},
    {SDLK_x, XK_x},
    {SDLK_LEFT, XK_Left},
    {SDLK_UP, XK_Up},
    {SDLK_RIGHT, XK_Right},
    {SDLK_DOWN, XK_Down},
}};

SDL_Keycode keycode_of(key k) {
  return codes_of_keys[static_cast<size_t>(k)].sdl;
}

KeySym keysym_of(key k) {
  return codes_of_keys[static_cast<size_t>(k)].x;
}

// Puts the part `a` of a picture into an SDL window's screen buffer and that part onto the screen;
// the rest of the buffer keeps what it had.
void put_on_screen(SDL_Window* window, const surface& picture, area a) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) return;
  a = a.cut_to(picture.whole()).cut_to({0, 0, screen->w, screen->h});
  if (a.empty()) return;
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  const surface::reader rows(picture);
  SDL_ConvertPixels(a.width(), a.height(), SDL_PIXELFORMAT_ARGB8888, rows.row(a.y0) + a.x0,
                    picture.width() * static_cast<int>(sizeof(pixel)), screen->format->format,
                    static_cast<Uint8*>(screen->pixels) + static_cast<ptrdiff_t>(a.y0) * screen->pitch +
                        static_cast<ptrdiff_t>(a.x0) * screen->format->BytesPerPixel,
                    screen->pitch);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  const SDL_Rect rect{a.x0, a.y0, a.width(), a.height()};
  SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

XErrorHandler x_errors_before = nullptr;

// A message SDL sends to a window of the game that is already gone fails harmlessly; Xlib's own
// handler would print it over the report and end the program. Every other error goes where it
// went before.
int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return x_errors_before != nullptr ? x_errors_before(display, error) : 0;
}

// An event that arrives while SDL waits makes it send a wake-up message, on a second connection of
// its own, to the window it waits on. The key that closes the report's window wakes such a wait,
// and X may see the window destroyed before the message, which then fails. That failure is read
// only when SDL_Quit closes the connection, after SDL has put back the error handler it found
// when it started; installed before SDL starts, the filter is the one it finds and puts back.
void install_x_error_filter() {
  if (x_errors_before == nullptr) x_errors_before = XSetErrorHandler(on_x_error);
}

// SDL's video drivers that draw into memory: nobody can see their windows, nor close them.
bool windows_are_unseen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int key_of(SDL_Keycode code) {
  for (int k = 0; k < key_count; ++k)
    if (keycode_of(static_cast<key>(k)) == code) return k;
  return -1;
}

}  // namespace

sdl_host::sdl_host() {
  for (int w = 0; w < window_count; ++w)
    surfaces_[w] = surface(window_sizes[w].width, window_sizes[w].height);
  // Without this SDL presents the window surface through OpenGL, which on a software renderer costs
  // milliseconds, a dozen threads and a hundred megabytes; shared memory does the same for less.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  install_x_error_filter();
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL could not start its video: ") + SDL_GetError());
  // With no display SDL falls back to drawing into memory, which would leave a game running that
  // nobody can see or close; only an explicit SDL_VIDEODRIVER may ask for that.
  if (windows_are_unseen() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw std::runtime_error("there is no display to open the windows on (DISPLAY is not set).");
  }
  for (int w = 0; w < window_count; ++w) {
    windows_[w] = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   surfaces_[w].width(), surfaces_[w].height(), SDL_WINDOW_HIDDEN);
    if (windows_[w] == nullptr) {
      const std::string why = SDL_GetError();
      for (SDL_Window* made : windows_)
        if (made != nullptr) SDL_DestroyWindow(made);
      SDL_Quit();
      throw std::runtime_error("the windows could not be created: " + why);
    }
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(windows_[0], &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    x_display_ = info.info.x11.display;
  if (x_display_ != nullptr) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // What the drivers write while they look for a device goes to the trace, not here.
  audio_ = std::make_unique<sdl_audio>();
  if (!audio_->available())
    std::fprintf(stderr, "Quillomar plays without sound: %s\n", audio_->failure().c_str());
}

sdl_host::~sdl_host() {
  audio_.reset();
  for (SDL_Window* w : windows_) SDL_DestroyWindow(w);
  SDL_Quit();
}

uint32_t sdl_host::clock_ms() {
  return SDL_GetTicks();
}

void sdl_host::wait_for_event(uint32_t timeout_ms) {
  // The events that end the wait are handled at once: left queued, a key-down would already be in
  // SDL's keyboard state but not in the key memory, and the keys read next would take it as up.
  if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeout_ms, 1u << 30))) != 0)
    pump_events();
}

key_memory::held_keys sdl_host::keys_held() const {
  if (x_display_ == nullptr) return std::nullopt;
  char map[32];
  XQueryKeymap(static_cast<Display*>(x_display_), map);
  return keys_in(map);
}

std::array<bool, key_count> sdl_host::keys_in(const char (&map)[32]) const {
  auto* display = static_cast<Display*>(x_display_);
  std::array<bool, key_count> held{};
  for (int k = 0; k < key_count; ++k) {
    const KeyCode code = XKeysymToKeycode(display, keysym_of(static_cast<key>(k)));
    held[k] = code != 0 && ((map[code / 8] >> (code % 8)) & 1) != 0;
  }
  return held;
}

bool sdl_host::note_key_event(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  const int k = key_of(e.key.keysym.sym);
  if (k < 0) return true;
  if (e.type == SDL_KEYDOWN) {
    keys_.key_went_down(static_cast<key>(k), e.key.repeat != 0);
  } else {
    const auto held = keys_held();
    keys_.key_went_up(static_cast<key>(k), held && (*held)[k]);
  }
  return true;
}

int sdl_host::window_of(uint32_t sdl_window_id) const {
  for (int w = 0; w < window_count; ++w)
    if (SDL_GetWindowID(windows_[w]) == sdl_window_id) return w;
  return -1;
}

void sdl_host::close_requested(window_id w) {
  if (close_handler_ != nullptr) close_handler_(close_context_, w);
}

void sdl_host::pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (note_key_event(e)) continue;
    if (e.type == SDL_SYSWMEVENT) {
      // X sends the keymap right after each focus change, in order with the key events.
      const XEvent& x = e.syswm.msg->msg.x11.event;
      if (e.syswm.msg->subsystem == SDL_SYSWM_X11 && x.type == KeymapNotify)
        keys_.keyboard_holds(keys_in(x.xkeymap.key_vector));
    } else if (e.type == SDL_QUIT) {
      // The session or a signal asks the program to end: as if the shown window were closed.
      int shown = 0;
      for (int w = 0; w < window_count; ++w)
        if (visible_[w]) shown = w;
      close_requested(static_cast<window_id>(shown));
    } else if (e.type == SDL_WINDOWEVENT) {
      const int w = window_of(e.window.windowID);
      if (w < 0) continue;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        close_requested(static_cast<window_id>(w));
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // Put back what was last presented; the game draws nothing new here.
        if (visible_[w]) SDL_UpdateWindowSurface(windows_[w]);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // On X the keyboard's state as the focus arrived follows in a KeymapNotify; asked now, it
        // would already hold keys whose key-downs are still queued, and read them as held.
        // Elsewhere there is no keyboard to ask.
        keys_.focus_gained();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_.focus_lost();
      }
    }
  }
}

host::key_reading sdl_host::async_key_state(key k) {
  // After a move between windows SDL believes a held key up and drops its real release as no
  // change, so where the two disagree the keyboard itself is asked.
  if (keys_.down(k) && SDL_GetKeyboardState(nullptr)[SDL_GetScancodeFromKey(keycode_of(k))] == 0) {
    const auto held = keys_held();
    keys_.key_went_up(k, held && (*held)[static_cast<int>(k)]);
  }
  return keys_.read(k, SDL_GetKeyboardFocus() != nullptr, SDL_GetTicks());
}

void sdl_host::show_window(window_id w) {
  const int i = static_cast<int>(w);
  SDL_SetWindowSize(windows_[i], surfaces_[i].width(), surfaces_[i].height());
  SDL_SetWindowPosition(windows_[i], SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(windows_[i]);
  SDL_RaiseWindow(windows_[i]);
  visible_[i] = true;
  keys_.window_change(SDL_GetTicks());
  // A window shows what its surface holds, drawn while hidden or not; a shown window starts blank.
  presented_[i] = surface();
  present(w);
}

void sdl_host::hide_window(window_id w) {
  const int i = static_cast<int>(w);
  SDL_HideWindow(windows_[i]);
  visible_[i] = false;
  keys_.window_change(SDL_GetTicks());
  // A hidden window keeps nothing: its on-screen copy goes, and its screen buffer is made anew at
  // the smallest size (this SDL cannot drop it); showing it makes both again at full size.
  presented_[i] = surface();
  SDL_SetWindowSize(windows_[i], 1, 1);
  SDL_GetWindowSurface(windows_[i]);
}

void sdl_host::present(window_id w) {
  const int i = static_cast<int>(w);
  trace::present(i);
  surfaces_[i].present_onto(presented_[i], changes_, frame_);
  for (const area& part : changes_) put_on_screen(windows_[i], presented_[i], part);
}

void sdl_host::report_error(const std::string& text) {
  report_error(text, text);
}

void sdl_host::report_error(const std::string& shown, const std::string& logged) {
  std::fprintf(stderr, "%s\n", logged.c_str());
  std::fflush(stderr);
  show_error_window(shown);
}

void sdl_host::show_error_window(const std::string& text) {
  if (windows_are_unseen()) return;  // stderr has it, and a window there would wait for ever
  std::optional<ttf_font> face;
  try {
    face.emplace(ttf_font::open_default(surface::line_height));
  } catch (const font_error&) {
    return;  // stderr has it
  }
  const surface page = compose_error_report(text, *face);
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, page.width(),
                                        page.height(), SDL_WINDOW_HIDDEN);
  if (window == nullptr) return;
  for (int w = 0; w < window_count; ++w)
    if (visible_[w]) hide_window(static_cast<window_id>(w));
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  keys_.window_change(SDL_GetTicks());
  put_on_screen(window, page, page.whole());
  // Z or X pressed afresh closes it; one still held from the game does not. The window's own
  // focus comes and goes while it is being mapped, and a focus gained while a key is already down
  // would make the key-down that follows look like a repeat, so this window keeps its own rule:
  // a key-down of Z or X counts once the key has been seen up since the window showed.
  std::array<bool, key_count> seen_up{};
  const auto note_up_keys = [&] {
    if (const auto held = keys_held())
      for (int k = 0; k < key_count; ++k)
        if (!(*held)[k]) seen_up[k] = true;
  };
  note_up_keys();
  for (bool done = false; !done;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 250) != 0) {
      const int k = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) ? key_of(e.key.keysym.sym) : -1;
      const bool closing_key =
          k == static_cast<int>(key::confirm_key) || k == static_cast<int>(key::cancel_key);
      if (closing_key && e.type == SDL_KEYDOWN && e.key.repeat == 0 && seen_up[k]) done = true;
      if (k >= 0 && e.type == SDL_KEYUP && !x_display_) seen_up[k] = true;  // no keyboard to ask
      if (e.type == SDL_QUIT) done = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
        SDL_UpdateWindowSurface(window);
    }
    note_up_keys();
  }
  SDL_DestroyWindow(window);
}

}  // namespace platform
