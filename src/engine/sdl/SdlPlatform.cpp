#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>

namespace dr {
namespace {

std::string TakeSdlPath(char* path) {
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

SdlPlatform::SdlPlatform(bool headless, const char* appId) {
  Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (headless) {
    // No display, no audio device: the dummy video driver still gives us
    // events and software surfaces.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  } else {
    flags |= SDL_INIT_AUDIO;
  }
  // The desktop matches windows to their menu entry by this id (X11's
  // WM_CLASS, Wayland's app id); one set from outside stays.
  setenv("SDL_VIDEO_X11_WMCLASS", appId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Deep Rig");
  // Touches arrive as fingers only; a touch must not also move the mouse pointer.
  // A window drawn on the CPU shows its frame through the window system's
  // own framebuffer: left to itself SDL may put it through a GL renderer,
  // which on a machine without a graphics driver is one more software
  // renderer, dearer than drawing the frame. (An SDL renderer, on a machine
  // with a graphics driver, does not use that framebuffer.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  ok_ = SDL_Init(flags) == 0;
  if (!ok_ && !headless) {
    // A machine without a sound device still plays, silently.
    SDL_Quit();
    ok_ = SDL_Init(flags & ~static_cast<Uint32>(SDL_INIT_AUDIO)) == 0;
  }
  if (!ok_) {
    error_ = SDL_GetError();
    return;
  }
  // Gamepads are a bonus: a machine where SDL cannot read them still plays.
  if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlPlatform::~SdlPlatform() { SDL_Quit(); }

std::string SdlPlatform::PrefPath(const std::string& org, const std::string& app) {
  return TakeSdlPath(SDL_GetPrefPath(org.c_str(), app.c_str()));
}

std::string SdlPlatform::BasePath() { return TakeSdlPath(SDL_GetBasePath()); }

}  // namespace dr
