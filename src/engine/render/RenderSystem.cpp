/*
 * Builds a frame from three lists of registered pointers it does not own. Render() hands the
 * device to DrawFrame(), which takes the cameras by depth and then the screen drawers by their
 * order. DrawCamera() culls and sorts the renderers for one camera and passes them through the
 * shared batch, emptying it before the next camera. The figures in last_ build up along the way
 * and restart with the next frame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace dr {

ScreenDrawer::~ScreenDrawer() = default;

namespace {

/// Owns the one RenderSystem and keeps it in the engine for the process.
struct Holder {
  RenderSystem* system;
  explicit Holder(RenderSystem* s) : system(s) { Engine::Get().AddSystem(s); }
  ~Holder() { Engine::Get().RemoveSystem(system); }
};

// Keeps the order of the rest, which later decides ties; an absent item is ignored.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

bool CoversOutput(const Camera& camera) {
  const Rect& r = camera.rect;
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= 1 && r.y + r.h >= 1;
}

}  // namespace

RenderSystem& RenderSystem::Get() {
  static RenderSystem system;
  // Built after system, so destroyed before it: RemoveSystem() still gets a live object.
  static Holder holder(&system);
  return system;
}

void RenderSystem::Render() {
  RenderDevice* device = Graphics::Device();
  if (!device) return;
  DrawFrame(*device);
  if (present_) device->Present();
}

void RenderSystem::DrawFrame(RenderDevice& device) {
  auto start = std::chrono::steady_clock::now();
  last_ = FrameFigures{};
  for (Renderer* r : renderers_) r->visible_ = false;
  device.SetClip(std::nullopt);
  // Sorting a copy leaves cameras_ in registration order, which settles equal depths.
  std::vector<Camera*> cameras = cameras_;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // A first camera that clears the whole output makes the clear here redundant;
  // on the software renderer a full-screen fill is most of a frame's cost.
  if (cameras.empty() || !cameras[0]->clearBackground || !CoversOutput(*cameras[0]) ||
      cameras[0]->backgroundColor.a < 1)
    device.Clear(clearColor);
  for (Camera* camera : cameras) DrawCamera(device, *camera);

  std::vector<ScreenDrawer*> drawers = screenDrawers_;
  std::stable_sort(drawers.begin(), drawers.end(),
                   [](const ScreenDrawer* a, const ScreenDrawer* b) {
                     return a->ScreenOrder() < b->ScreenOrder();
                   });
  for (ScreenDrawer* d : drawers) {
    // The drawer before may have left its own clip set.
    device.SetClip(std::nullopt);
    d->DrawScreen(device);
  }
  device.SetClip(std::nullopt);
  // Read before Present(), which restarts the device's count.
  last_.drawCalls = device.DrawCalls();
  last_.cpuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::DrawCamera(RenderDevice& device, Camera& camera) {
  ViewMapping view = camera.Mapping(device.OutputSize());
  bool fullScreen = CoversOutput(camera);
  device.SetClip(fullScreen ? std::nullopt : std::optional<Rect>(view.viewport));
  if (camera.clearBackground) {
    // An opaque full-screen background replaces everything: a clear is cheaper.
    if (fullScreen && camera.backgroundColor.a >= 1)
      device.Clear(camera.backgroundColor);
    else
      device.FillRect(view.viewport, camera.backgroundColor);
  }

  Rect seen = view.WorldView();
  visible_.clear();
  // Raised before the first WorldBounds() call, so passes count from 1 and differ from the 0 that
  // means no pass.
  Renderer::cameraPass_ = ++cameraPasses_;
  // Walks the live list, so WorldBounds() must not enable or disable a renderer.
  for (Renderer* r : renderers_) {
    if (!camera.Draws(r->sortingLayer)) continue;
    if (!r->WorldBounds().Overlaps(seen)) {
      ++last_.renderersCulled;
      continue;
    }
    visible_.push_back({r->sortingLayer, r->sortingOrder, r->sequence_, r});
  }
  // Sorted by keys copied out beside the pointers: thousands of sprites
  // compared through their pointers cost a cache miss a look.
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });

  RenderContext ctx(device, batch_, view);
  uint64_t before = batch_.QuadsAdded();
  for (const Visible& v : visible_) {
    Renderer* r = v.renderer;
    r->Draw(ctx);
    r->visible_ = true;
    ++last_.renderersDrawn;
  }
  Renderer::cameraPass_ = 0;
  // Quads still batched belong under this camera's clip, which the next camera replaces.
  batch_.Flush(device);
  // QuadsAdded() is a running total: 1200 before and 1500 after adds 300.
  last_.quads += static_cast<int>(batch_.QuadsAdded() - before);
}

void RenderSystem::AddScreenDrawer(ScreenDrawer* drawer) {
  if (std::find(screenDrawers_.begin(), screenDrawers_.end(), drawer) == screenDrawers_.end())
    screenDrawers_.push_back(drawer);
}

void RenderSystem::RemoveScreenDrawer(ScreenDrawer* drawer) { EraseOne(screenDrawers_, drawer); }

void RenderSystem::AddRenderer(Renderer* renderer) {
  static uint64_t sequence = 0;
  // Enabling again gives a new number, which puts the renderer above others with equal keys.
  // Duplicates are not checked here; Renderer::registered_ prevents them.
  renderer->sequence_ = ++sequence;
  renderers_.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer) { EraseOne(renderers_, renderer); }

void RenderSystem::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
    cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { EraseOne(cameras_, camera); }

}  // namespace dr
