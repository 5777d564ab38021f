#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/sdl/trace.h"

namespace platform {

namespace {

constexpr const char* caption = "Quillomar";

// The keys by what they are labelled, as the player sees them on the keyboard.
SDL_Keycode keycode_of(key k) {
  switch (k) {
    case key::confirm_key:
      return SDLK_z;
    case key::cancel_key:
      return SDLK_x;
    case key::left:
      return SDLK_LEFT;
    case key::up:
      return SDLK_UP;
    case key::right:
      return SDLK_RIGHT;
    case key::down:
      return SDLK_DOWN;
  }
  return SDLK_UNKNOWN;
}

int key_of(SDL_Keycode code) {
  for (int k = 0; k < key_count; ++k)
    if (keycode_of(static_cast<key>(k)) == code) return k;
  return -1;
}

}  // namespace

sdl_host::sdl_host()
    : surfaces_{surface(732, 596), surface(732, 596), surface(730, 594), surface(732, 596),
                surface(732, 596)} {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL could not start its video: ") + SDL_GetError());
  // With no display SDL falls back to drawing into memory, which would leave a game running that
  // nobody can see or close; only an explicit SDL_VIDEODRIVER may ask for that.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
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

void sdl_host::idle() {
  SDL_Delay(1);
}

int sdl_host::window_of(uint32_t sdl_window_id) const {
  for (int w = 0; w < window_count; ++w)
    if (SDL_GetWindowID(windows_[w]) == sdl_window_id) return w;
  return -1;
}

SDL_Window* sdl_host::shown_window() const {
  for (int w = 0; w < window_count; ++w)
    if (visible_[w]) return windows_[w];
  return nullptr;
}

void sdl_host::close_requested(window_id w) {
  if (close_handler_ != nullptr) close_handler_(close_context_, w);
}

void sdl_host::pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) {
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
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_.focus_lost();
      }
    } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
      if (const int k = key_of(e.key.keysym.sym); k >= 0) keys_.key_went_down(static_cast<key>(k));
    }
  }
}

host::key_reading sdl_host::async_key_state(key k) {
  const bool focused = SDL_GetKeyboardFocus() != nullptr;
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  const bool down = state[SDL_GetScancodeFromKey(keycode_of(k))] != 0;
  return keys_.read(k, focused, down);
}

void sdl_host::show_window(window_id w) {
  const int i = static_cast<int>(w);
  SDL_SetWindowPosition(windows_[i], SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(windows_[i]);
  SDL_RaiseWindow(windows_[i]);
  visible_[i] = true;
  // A window shows what its surface holds, drawn while hidden or not.
  present(w);
}

void sdl_host::hide_window(window_id w) {
  const int i = static_cast<int>(w);
  SDL_HideWindow(windows_[i]);
  visible_[i] = false;
}

void sdl_host::present(window_id w) {
  const int i = static_cast<int>(w);
  trace::present(i);
  SDL_Surface* screen = SDL_GetWindowSurface(windows_[i]);
  if (screen == nullptr) return;
  const surface picture = surfaces_[i].composed();
  const int width = std::min(picture.width(), screen->w);
  const int height = std::min(picture.height(), screen->h);
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, picture.pixels().data(),
                    picture.width() * static_cast<int>(sizeof(pixel)), screen->format->format, screen->pixels,
                    screen->pitch);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  SDL_UpdateWindowSurface(windows_[i]);
}

void sdl_host::report_error(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), shown_window());
}

}  // namespace platform
