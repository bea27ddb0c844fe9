#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlMixerBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace dr {

namespace {

/// Copies rows of 0xAABBGGRR words into a surface of 0xXXRRGGBB words (the
/// usual X11 and desktop window format): red and blue trade places. SDL's
/// general blit converts pixel by pixel, several times slower, and a window
/// pays it at every frame.
void SwapRedBlue(const uint32_t* pixels, int w, int h, SDL_Surface* target) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = pixels + static_cast<size_t>(y) * w;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                           static_cast<size_t>(y) * target->pitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = from[x];
      to[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
    }
  }
}

/// Copies a CPU-drawn frame onto the window (SDL converts to its format).
void PresentToWindow(SDL_Window* window, const uint32_t* pixels, int w, int h) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  const Uint32 format = target->format->format;
  if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && target->w == w &&
      target->h == h && SDL_LockSurface(target) == 0) {
    SwapRedBlue(pixels, w, h, target);
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(window);
    return;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), w, h, 32,
                                                          w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!frame) return;
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(frame, nullptr, target, nullptr);
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(window);
}

/// Whether a window's top-left corner at `p` lies on one of the displays, so a
/// place kept from another set of monitors does not open the window off screen.
bool OnSomeDisplay(Vector2Int p) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && p.x >= r.x && p.y >= r.y &&
        p.x < r.x + r.w - 64 && p.y < r.y + r.h - 64)
      return true;
  }
  return false;
}

}  // namespace

struct SdlApp::Impl {
  explicit Impl(const Config& c) : config(c), platform(c.headless, kAppId) {}
  ~Impl() {
    // Everything that holds SDL resources goes before the window and SDL_Quit.
    Audio::SetBackend(nullptr);
    if (Graphics::Device() == device.get()) Graphics::SetDevice(nullptr);
    if (Graphics::Text() == text.get()) Graphics::SetText(nullptr);
    // The atlas's pages live on this device; a later run builds its own.
    SpriteAtlas::Reset();
    text.reset();
    device.reset();
    if (window) SDL_DestroyWindow(window);
  }

  Config config;
  SdlPlatform platform;  // first member to start, last to stop
  SDL_Window* window = nullptr;
  std::unique_ptr<RenderDevice> device;
  SoftwareRenderDevice* software = nullptr;  ///< the device, when it draws on the CPU
  std::string rendererName;
  std::unique_ptr<SdlTextRasterizer> text;
  std::unique_ptr<SdlEvents> events;
  bool fullscreen = false;
  bool textInput = false;
};

SdlApp::SdlApp(const Config& config) : impl_(std::make_unique<Impl>(config)) {
  Impl& m = *impl_;
  if (!m.platform.Ok()) {
    error_ = "cannot start SDL: " + m.platform.Error();
    return;
  }
  if (!config.headless) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (config.position && OnSomeDisplay(*config.position)) {
      x = config.position->x;
      y = config.position->y;
    }
    m.window =
        SDL_CreateWindow("Deep Rig", x, y, config.size.x, config.size.y, SDL_WINDOW_RESIZABLE);
    if (!m.window) {
      error_ = std::string("cannot open a window: ") + SDL_GetError();
      return;
    }
    std::string why;
    if (auto gpu = SdlRenderDevice::CreateForWindow(m.window, &why)) {
      m.rendererName = gpu->RendererName();
      m.device = std::move(gpu);
    } else {
      DR_LOG_INFO("no accelerated renderer ({}); drawing in software", why);
    }
  }
  if (!m.device) {
    // Headless runs and windows without a graphics driver draw on the CPU.
    Vector2Int size = config.size;
    if (m.window) SDL_GetWindowSize(m.window, &size.x, &size.y);
    auto software = std::make_unique<SoftwareRenderDevice>(size.x, size.y, config.renderThreads);
    if (m.window) {
      SDL_Window* window = m.window;
      software->SetPresenter([window](const uint32_t* pixels, int w, int h) {
        PresentToWindow(window, pixels, w, h);
      });
    }
    m.software = software.get();
    m.rendererName = "cpu, " + std::to_string(software->Threads()) + " threads";
    m.device = std::move(software);
  }
  DR_LOG_INFO("renderer '{}' at {}x{}", m.rendererName, m.device->OutputSize().x,
              m.device->OutputSize().y);

  m.text = std::make_unique<SdlTextRasterizer>(config.fontPath);
  if (!m.text->Ok()) {
    if (!config.fontPath.empty()) {
      error_ = "cannot use the font " + config.fontPath + ": " + m.text->Error();
      optionError_ = true;
      return;
    }
    // Without the CJK font the game still runs; its labels stay blank.
    DR_LOG_ERROR("no font for text: {}", m.text->Error());
    m.text.reset();
  }
  Graphics::SetDevice(m.device.get());
  Graphics::SetText(m.text.get());
  RenderSystem::Get();  // joins the frame
  // Headless runs keep the silent backend the audio module starts with.
  Audio::SetBackend(config.headless ? nullptr : SdlMixerBackend::Create());

  m.events = std::make_unique<SdlEvents>(m.window, config.size);
  ok_ = true;
}

SdlApp::~SdlApp() = default;

std::vector<AppEvent> SdlApp::PollEvents() { return impl_->events->Poll(); }

void SdlApp::ReleaseInput() { impl_->events->ReleaseAll(); }

void SdlApp::SetTextInput(bool wanted) {
  // On phones this shows and hides the on-screen keyboard.
  if (!impl_->window || wanted == impl_->textInput) return;
  impl_->textInput = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlApp::SetFullscreen(bool on) {
  if (!impl_->window || impl_->fullscreen == on) return;
  impl_->fullscreen = on;
  Uint32 flags = on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(impl_->window, flags) != 0)
    DR_LOG_WARN("cannot switch fullscreen: {}", SDL_GetError());
}

void SdlApp::SetIcon(const Image& icon) {
  if (!impl_->window || icon.Empty()) return;
  Image copy = icon;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      copy.pixels.data(), copy.width, copy.height, 32, copy.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(impl_->window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

bool SdlApp::WindowPlace(Vector2Int& position, Vector2Int& size) const {
  if (!impl_->window || impl_->fullscreen) return false;
  if (SDL_GetWindowFlags(impl_->window) &
      (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return false;
  SDL_GetWindowPosition(impl_->window, &position.x, &position.y);
  SDL_GetWindowSize(impl_->window, &size.x, &size.y);
  return size.x > 0 && size.y > 0;
}

void SdlApp::Resized(Vector2Int size) {
  // An SDL renderer follows the window by itself; the CPU frame is remade at
  // the new size. Drawing reads the device's output size every frame, so the
  // canvas and cameras adapt.
  DR_LOG_DEBUG("window resized to {}x{}", size.x, size.y);
  if (impl_->software && impl_->window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    impl_->software->Resize(w, h);
  }
}

void SdlApp::ResizeOffscreen(Vector2Int size) {
  if (impl_->software && !impl_->window && size.x > 0 && size.y > 0)
    impl_->software->Resize(size.x, size.y);
}

RenderDevice* SdlApp::Device() { return impl_->device.get(); }

Vector2Int SdlApp::OutputSize() const {
  return impl_->device ? impl_->device->OutputSize() : impl_->config.size;
}

bool SdlApp::SaveScreenshot(const std::string& path, std::string& error) {
  if (!impl_->device) {
    error = "no render device";
    return false;
  }
  // Draw the current state again without presenting, so the pixels read back
  // are the frame as shown, whatever the window's back buffer holds after Present.
  RenderSystem::Get().DrawFrame(*impl_->device);
  Image image = impl_->device->ReadPixels();
  std::string why;
  if (image.Empty() || !SavePng(image, path, &why)) {
    error = "cannot write the screenshot " + path + (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}

std::string SdlApp::PrefPath() { return SdlPlatform::PrefPath("DeepRig", "DeepRig"); }

std::string SdlApp::ExecutableDir() { return SdlPlatform::BasePath(); }

}  // namespace dr
