#include "monsters/LifeTextBoard.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "monsters/MasterLifeText.h"
#include "vehicle/PlayerController.h"

std::optional<MasterLifeText::View> LifeTextBoard::CurrentView() const {
  dr::Camera* camera = dr::Camera::main();
  auto* canvas = GetComponent<dr::ui::Canvas>();
  if (!camera || !canvas) return std::nullopt;
  return MasterLifeText::View{camera->Mapping(), canvas->scaleFactor(), canvas->size()};
}

LifeTextBoard* LifeTextBoard::On(dr::GameObject& layer) {
  if (auto* board = layer.GetComponent<LifeTextBoard>()) return board;
  return layer.AddComponent<LifeTextBoard>();
}

void LifeTextBoard::Join(MasterLifeText* label) {
  if (std::find(labels_.begin(), labels_.end(), label) == labels_.end()) labels_.push_back(label);
}

void LifeTextBoard::Leave(MasterLifeText* label) {
  // In order: the labels of one frame's dead monsters go in the order they
  // were made, as they did when each label looked after itself.
  labels_.erase(std::remove(labels_.begin(), labels_.end(), label), labels_.end());
}

void LifeTextBoard::PlaceNow(MasterLifeText& label) {
  const auto view = CurrentView();
  label.Follow(view ? &*view : nullptr);
  label.Show(label.near());
}

void LifeTextBoard::LateUpdate() {
  const auto view = CurrentView();
  const MasterLifeText::View* v = view ? &*view : nullptr;
  // A label removes itself with a Destroy that waits for the end of the
  // frame, so none leaves during the pass; one that joins waits for the next.
  const size_t n = labels_.size();
  for (size_t i = 0; i < n && i < labels_.size(); ++i) labels_[i]->Follow(v);
  if (v) Unbunch(*v);
}

void LifeTextBoard::Unbunch(const MasterLifeText::View& view) {
  // The labels near the screen, left to right; each keeps its own place or
  // climbs one row at a time until it is clear of the ones placed before
  // it and of the rig. A crowd's labels past kMaxRows rows are not shown:
  // a tower of numbers would hide the crowd itself.
  struct Item {
    MasterLifeText* label;
    dr::ui::RectTransform* rt;
    dr::Vector2 at;  // centre, canvas units (y down)
  };
  std::vector<Item> items;
  for (MasterLifeText* l : labels_) {
    dr::ui::RectTransform* rt = l->rect();
    if (l->IsDestroyPending() || !rt || !l->near()) {
      l->Show(false);
      continue;
    }
    items.push_back({l, rt, rt->anchoredPosition});
  }
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.at.x < b.at.x; });
  const dr::Rect rig = RigBox(view);
  std::vector<dr::Rect> placed;
  size_t from = 0;  // placed[from…] may still reach the next label
  for (const Item& it : items) {
    const dr::Vector2 size = it.rt->sizeDelta;
    dr::Rect r{it.at.x - size.x / 2, it.at.y - size.y / 2, size.x, size.y};
    while (from < placed.size() && placed[from].x + placed[from].w <= r.x) ++from;
    int rows = 0;
    for (bool moved = true; moved && rows <= kMaxRows;) {
      moved = false;
      if (rig.w > 0 && r.Overlaps(rig)) {
        r.y = rig.y - r.h;  // over the rig, not across it
        moved = true;
        ++rows;
      }
      for (size_t i = from; i < placed.size(); ++i)
        if (r.Overlaps(placed[i])) {
          r.y = placed[i].y - r.h;
          moved = true;
          ++rows;
        }
    }
    const bool shown = rows <= kMaxRows;
    it.label->Show(shown);
    if (!shown) continue;
    it.rt->anchoredPosition = {it.at.x, r.y + r.h / 2};
    // Kept in order of their right edges' reach, so the window above slides.
    placed.insert(std::upper_bound(
                      placed.begin() + static_cast<std::ptrdiff_t>(from), placed.end(), r,
                      [](const dr::Rect& a, const dr::Rect& b) { return a.x + a.w < b.x + b.w; }),
                  r);
  }
}

dr::Rect LifeTextBoard::RigBox(const MasterLifeText::View& view) const {
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  if (!pc || pc->IsDestroyed() || !pc->gameObject()) return {};
  const dr::Vector3 p = pc->transform()->position();
  const dr::Vector2 a =
      view.mapping.WorldToPixel({p.x - kRigHalf.x, p.y + kRigHalf.y}) / view.scale;
  const dr::Vector2 b =
      view.mapping.WorldToPixel({p.x + kRigHalf.x, p.y - kRigHalf.y}) / view.scale;
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void LifeTextBoard::OnDestroy() {
  for (MasterLifeText* label : labels_) label->ForgetBoard();
  labels_.clear();
}
