/*
 * Lays out a tree of UI objects, then answers pointer hits and draws from the lists this leaves
 * behind. Each layout pass clears the lists and walks the tree depth first, a parent before its
 * children, so the order of the graphics list is also the drawing order. Hit testing reads that
 * list backwards. Clip rectangles are kept apart and referred to by index, so graphics and clips
 * must come from the same pass. Drawing takes the device's size and lays out anew before it reads
 * either list.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldAnchor.h"

namespace dr::ui {
namespace {

// Rectangles that do not meet give zero width or height, never a negative one: x spans 0 to 10 and
// 20 to 25 give x0 = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

/// An object's UI components, each cast once for the whole walk of it (a
/// crowd of labels makes the casts a visible part of a frame), and the ones
/// that shape its layout.
struct Parts {
  static constexpr size_t kMost = 8;  ///< kept; an object with more is cast again
  UIBehaviour* all[kMost];
  size_t count = 0;
  RectTransform* rect = nullptr;
  LayoutGroup* layout = nullptr;
  ScrollRect* scroll = nullptr;
  WorldAnchor* follow = nullptr;
};

/// Fills `p` from the object's live UI components; false when the object
/// (not being the root) carries a canvas of its own.
bool SortParts(const GameObject& go, bool isRoot, Parts& p) {
  for (const auto& owned : go.components()) {
    auto* ui = dynamic_cast<UIBehaviour*>(owned.get());
    if (!ui || ui->IsDestroyed()) continue;
    if (p.count < Parts::kMost) p.all[p.count] = ui;
    // Counts on past kMost, which tells Walk that the array is incomplete.
    ++p.count;
    switch (ui->role()) {
      case UIRole::Rect:
        p.rect = static_cast<RectTransform*>(ui);
        break;
      case UIRole::Layout:
        // A disabled layout, scroll or follow component stays null here, so Walk treats the object
        // as if it had none.
        if (ui->enabled()) p.layout = static_cast<LayoutGroup*>(ui);
        break;
      case UIRole::Scroll:
        if (ui->enabled()) p.scroll = static_cast<ScrollRect*>(ui);
        break;
      case UIRole::Follow:
        if (ui->enabled()) p.follow = static_cast<WorldAnchor*>(ui);
        break;
      case UIRole::Canvas:
        if (!isRoot) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

float Canvas::scaleFactor() const {
  // A size of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
  if (screenSize_.x <= 0 || screenSize_.y <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1.f;
  // Blending in log space keeps 2× wider and 2× taller symmetric.
  float lw = std::log2(screenSize_.x / referenceResolution.x);
  float lh = std::log2(screenSize_.y / referenceResolution.y);
  // With a 1280 x 720 reference, a 2560 x 720 screen gives lw = 1 and lh = 0: a match of 0 scales
  // by 2, 1 by 1, and 0.5 by about 1.41.
  return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {screenSize_.x / s, screenSize_.y / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }
Rect Canvas::CanvasToScreen(const Rect& r) const {
  float s = scaleFactor();
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

void Canvas::OnEnable() {
  RenderSystem::Get().AddScreenDrawer(this);
  EventSystem::Get().AddCanvas(this);
}

// The lists hold plain pointers into the tree, so they are emptied along with the registrations.
void Canvas::OnDisable() {
  RenderSystem::Get().RemoveScreenDrawer(this);
  EventSystem::Get().RemoveCanvas(this);
  graphics_.clear();
  widgets_.clear();
  clips_.clear();
  layers_.Release();
}

void Canvas::UpdateLayout() {
  if (RenderDevice* device = Graphics::Device()) screenSize_ = device->OutputSize();
  Layout();
}

// The lists are cleared before the active check, so an inactive canvas ends up with nothing to hit
// or draw.
void Canvas::Layout() {
  graphics_.clear();
  widgets_.clear();
  clips_.clear();
  if (!isActiveAndEnabled()) return;
  Vector2 s = size();
  Walk(gameObject(), {0, 0, s.x, s.y}, {1, 1}, -1, true);
}

void Canvas::Walk(GameObject* go, const Rect& parent, Vector2 parentScale, int clip, bool isRoot) {
  Parts p;
  if (!SortParts(*go, isRoot, p)) return;  // a nested canvas draws itself
  Rect r = parent;
  Vector2 s = parentScale;
  Vector2 parentSize{parent.w / parentScale.x, parent.h / parentScale.y};
  if (RectTransform* rt = p.rect) {
    if (isRoot) {
      // The root fills the canvas whatever its own values say.
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {0, 0};
      rt->anchoredPosition = {0, 0};
    } else {
      // Both come before Compute, so whatever they change in the rect transform counts in this
      // same pass.
      if (p.follow) p.follow->Place(*rt, parent, parentScale, *this);
      if (p.layout) p.layout->FitHeight(*rt, parentSize);
    }
    rt->Compute(parent, parentScale, this);
    r = rt->rect();
    s = rt->scale();
  }

  float k = scaleFactor();
  Rect screen = CanvasToScreen(r);
  Vector2 pixelScale = s * k;
  auto list = [&](UIBehaviour* ui) {
    // The recast path below does not filter as SortParts does, so destroyed components are dropped
    // here.
    if (ui->IsDestroyed()) return;
    if (ui->role() == UIRole::Graphic) {
      if (!ui->enabled()) return;
      auto* g = static_cast<Graphic*>(ui);
      g->SetLayout(this, screen, pixelScale, clip);
      graphics_.push_back(g);
    } else if (ui->role() == UIRole::Other) {
      // Unlike graphics, these are listed even when disabled.
      widgets_.push_back(ui);
    }
  };
  if (p.count <= Parts::kMost) {
    for (size_t i = 0; i < p.count; ++i) list(p.all[i]);
  } else {
    for (const auto& owned : go->components())
      if (auto* ui = dynamic_cast<UIBehaviour*>(owned.get())) list(ui);
  }

  // The size before scaling; a mirrored (negative) scale still gives a positive size, and a zero
  // scale gives 0.
  Vector2 localSize{s.x != 0 ? r.w / std::fabs(s.x) : 0, s.y != 0 ? r.h / std::fabs(s.y) : 0};
  if (p.layout) p.layout->Arrange(localSize);
  int childClip = clip;
  if (p.scroll) {
    p.scroll->BeforeChildren(localSize);
    // Pushed after the object's own graphics were listed, so they keep the outer clip and only the
    // children get this one, cut to the outer clip when there is one.
    clips_.push_back(clip >= 0 ? Intersect(clips_[static_cast<size_t>(clip)], screen) : screen);
    childClip = static_cast<int>(clips_.size()) - 1;
  }
  for (Transform* child : go->transform()->children())
    if (child->gameObject()->activeSelf()) Walk(child->gameObject(), r, s, childClip, false);
}

Graphic* Canvas::HitTest(Vector2 screen) const {
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    Graphic* g = *it;
    if (g->IsDestroyed() || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    int clip = g->clipIndex();
    // A graphic scrolled out of its clip cannot be hit, even where its own rectangle holds the
    // point.
    if (clip >= 0 && !clips_[static_cast<size_t>(clip)].Contains(screen)) continue;
    if (g->screenRect().Contains(screen)) return g;
  }
  return nullptr;
}

void Canvas::DrawScreen(RenderDevice& device) {
  screenSize_ = device.OutputSize();
  Layout();
  const Sprite* white = SpriteAtlas::Find("white");
  UIDrawContext ctx{device, batch_, white};
  int current = -1;
  // Starts at the index the layer cache returns, leaving the graphics before it to the cache.
  for (size_t i = layers_.Draw(device, graphics_, white); i < graphics_.size(); ++i) {
    Graphic* g = graphics_[i];
    if (g->clipIndex() != current) {
      // Quads already queued belong to the old clip, so they must go out before it changes.
      batch_.Flush(device);
      current = g->clipIndex();
      device.SetClip(current < 0 ? std::nullopt
                                 : std::optional<Rect>(clips_[static_cast<size_t>(current)]));
    }
    g->Draw(ctx);
  }
  batch_.Flush(device);
  if (current >= 0) device.SetClip(std::nullopt);
}

}  // namespace dr::ui
