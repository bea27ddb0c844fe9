#include "monsters/LifeTextBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "monsters/MasterLifeText.h"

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
}

void LifeTextBoard::LateUpdate() {
  const auto view = CurrentView();
  const MasterLifeText::View* v = view ? &*view : nullptr;
  // A label removes itself with a Destroy that waits for the end of the
  // frame, so none leaves during the pass; one that joins waits for the next.
  const size_t n = labels_.size();
  for (size_t i = 0; i < n && i < labels_.size(); ++i) labels_[i]->Follow(v);
}

void LifeTextBoard::OnDestroy() {
  for (MasterLifeText* label : labels_) label->ForgetBoard();
  labels_.clear();
}
