#pragma once
/// Draws every frame: clears, renders the world through each enabled camera in
/// depth order (the backdrop camera first, then the main camera), drawing the
/// active Renderer components it sees sorted by sorting layer then order and
/// culled to its view, then every ScreenDrawer in ScreenOrder() (the UI canvas
/// is one), then presents. Draws on Graphics::Device(); does nothing without one.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace dr {

class Renderer;
class Camera;

/// Something drawn in screen pixels after the world (UI, overlays).
struct ScreenDrawer {
  virtual ~ScreenDrawer();
  virtual void DrawScreen(RenderDevice& device) = 0;
  /// Lower draws first.
  virtual int ScreenOrder() const { return 0; }
};

class RenderSystem : public EngineSystem {
 public:
  /// The one system; joins the engine on first use.
  static RenderSystem& Get();

  struct FrameFigures {
    int drawCalls = 0;        ///< device draw calls (DrawQuads, FillRect)
    int quads = 0;            ///< quads handed to the device by world renderers
    int renderersDrawn = 0;   ///< summed over cameras
    int renderersCulled = 0;  ///< outside a camera's view
    double cpuMs = 0;         ///< wall time of the last Render()
  };

  void Render() override;
  void SceneUnloading() override {}
  int Order() const override { return 1000; }

  /// Draws one frame on `device` without presenting (Render() = this + Present).
  void DrawFrame(RenderDevice& device);
  /// Presents after drawing (default true). Screenshots turn it off to read first.
  void SetPresent(bool present) { present_ = present; }

  void AddScreenDrawer(ScreenDrawer* drawer);
  void RemoveScreenDrawer(ScreenDrawer* drawer);

  // --- used by Renderer and Camera as they are enabled and disabled ---
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  size_t RendererCount() const { return renderers_.size(); }

  const FrameFigures& LastFrame() const { return last_; }
  /// Colour the whole output is cleared to before the cameras draw.
  Color clearColor = Color::Black();

 private:
  RenderSystem() = default;
  void DrawCamera(RenderDevice& device, Camera& camera);

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<ScreenDrawer*> screenDrawers_;
  /// A renderer a camera sees, with its sorting keys.
  struct Visible {
    int layer, order;
    uint64_t sequence;
    Renderer* renderer;
  };
  std::vector<Visible> visible_;  ///< scratch, reused each camera
  SpriteBatch batch_;
  uint64_t cameraPasses_ = 0;  ///< numbers Renderer::CameraPass
  FrameFigures last_;
  bool present_ = true;
};

}  // namespace dr
