#pragma once
/// The root of a screen-space UI: a component on a root object whose subtree
/// holds the widgets. The canvas is `referenceResolution` canvas units large
/// when the window has that size, and scales with the window: with
/// matchWidthOrHeight = 1 (the default) the height always reads as 720 units
/// and the width follows the window's aspect (1280 × 720 at 1280 × 720 pixels,
/// 1600 × 720 at 2400 × 1080).
///
/// Each pass (the event system's, every drawn frame, or UpdateLayout()) lays
/// out the active subtree in hierarchy order and lists its graphics: later
/// siblings draw over earlier ones and are hit first. A child object with a
/// Canvas of its own is left to that canvas. Canvases with a higher
/// sortingOrder draw over (and are hit before) lower ones.
#include <optional>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/LayerCache.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class Graphic;
class LayoutGroup;
class RectTransform;

class Canvas : public UIBehaviour, public ScreenDrawer {
 public:
  Vector2 referenceResolution{1280, 720};
  /// 0 keeps the width at the reference, 1 the height; between blends them.
  float matchWidthOrHeight = 1;
  int sortingOrder = 0;

  UIRole role() const override { return UIRole::Canvas; }

  /// The output size the canvas lays out for; drawing sets it from the device,
  /// tests without a device set it here.
  void SetScreenSize(Vector2Int pixels) { screenSize_ = pixels; }
  Vector2Int screenSize() const { return screenSize_; }
  /// Output pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas's size in canvas units.
  Vector2 size() const;

  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;
  Rect CanvasToScreen(const Rect& canvas) const;

  /// Lays out the subtree and rebuilds the draw list (uses the device's size
  /// when a device is set).
  void UpdateLayout();
  void DrawScreen(RenderDevice& device) override;
  int ScreenOrder() const override { return sortingOrder; }

  // --- results of the last layout pass (valid until the hierarchy changes) ---
  /// Enabled graphics in draw order (bottom first).
  const std::vector<Graphic*>& graphics() const { return graphics_; }
  /// Other UI components (buttons, sticks, fields…) of shown objects, in hierarchy order.
  const std::vector<UIBehaviour*>& widgets() const { return widgets_; }
  /// The topmost graphic under `screen` that takes pointers (nullptr if none).
  Graphic* HitTest(Vector2 screen) const;
  /// Clip rectangles in output pixels (a graphic's clipIndex points here; -1 none).
  const std::vector<Rect>& clips() const { return clips_; }
  /// The picture of the leading static layers (see Graphic::staticLayer).
  const LayerCache& layerCache() const { return layers_; }

  void OnEnable() override;
  void OnDisable() override;

  /// Registration order among canvases (ties of sortingOrder: later is on top).
  uint64_t registration() const { return registration_; }
  void SetRegistration(uint64_t n) { registration_ = n; }

 private:
  void Layout();
  void Walk(GameObject* go, const Rect& parent, Vector2 parentScale, int clip, bool isRoot);

  Vector2Int screenSize_{1280, 720};
  std::vector<Graphic*> graphics_;
  std::vector<UIBehaviour*> widgets_;
  std::vector<Rect> clips_;
  SpriteBatch batch_;
  LayerCache layers_;
  uint64_t registration_ = 0;
};

}  // namespace dr::ui
