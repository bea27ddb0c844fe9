#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlPlatform.h"

namespace dr {

struct SdlApp::Impl {
  explicit Impl(const Config& c) : config(c), platform(c.headless) {}
  ~Impl() {
    if (window) SDL_DestroyWindow(window);
  }
  Config config;
  SdlPlatform platform;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlEvents> events;
  bool fullscreen = false;
};

SdlApp::SdlApp(const Config& config) : impl_(std::make_unique<Impl>(config)) {
  if (!impl_->platform.Ok()) {
    error_ = "cannot start SDL: " + impl_->platform.Error();
    return;
  }
  if (!config.headless) {
    impl_->window = SDL_CreateWindow("Deep Rig", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.size.x, config.size.y, SDL_WINDOW_RESIZABLE);
    if (!impl_->window) {
      error_ = std::string("cannot open a window: ") + SDL_GetError();
      return;
    }
    SDL_StartTextInput();
  }
  impl_->events = std::make_unique<SdlEvents>(impl_->window, config.size);
  ok_ = true;
}

SdlApp::~SdlApp() = default;

std::vector<AppEvent> SdlApp::PollEvents() { return impl_->events->Poll(); }

void SdlApp::ReleaseInput() { impl_->events->ReleaseAll(); }

void SdlApp::ToggleFullscreen() {
  if (!impl_->window) return;
  impl_->fullscreen = !impl_->fullscreen;
  if (SDL_SetWindowFullscreen(impl_->window,
                              impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    DR_LOG_WARN("fullscreen switch failed: {}", SDL_GetError());
}

void SdlApp::Resized(Vector2Int) {}

RenderDevice* SdlApp::Device() { return nullptr; }

Vector2Int SdlApp::OutputSize() const { return impl_->config.size; }

bool SdlApp::SaveScreenshot(const std::string&, std::string& error) {
  error = "no render device";
  return false;
}

std::string SdlApp::PrefPath() { return SdlPlatform::PrefPath("DeepRig", "DeepRig"); }

std::string SdlApp::ExecutableDir() { return SdlPlatform::BasePath(); }

}  // namespace dr
