#include "hud/UIModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {

std::vector<dr::Ref<UIModel>>& Registry() {
  static std::vector<dr::Ref<UIModel>> dialogs;
  return dialogs;
}

void Prune() {
  std::erase_if(Registry(), [](const dr::Ref<UIModel>& d) { return !d; });
}

void Write(const dr::Ref<dr::ui::Text>& label, const std::string& value) {
  if (dr::ui::Text* t = label.Get()) t->SetText(value);
}

}  // namespace

void UIModel::Refresh() {
  Write(text, info.text);
  Write(noText, info.noText);
  Write(yesText, info.yesText);
}

void UIModel::Yes() {
  if (closed_) return;
  // A copy: the action may replace info (or close the dialog) while it runs.
  std::function<void()> action = info.YesAction;
  if (action) action();
}

void UIModel::No() {
  if (closed_) return;
  std::function<void()> action = info.NoAction;
  if (action) action();
  Close();
}

void UIModel::Close() {
  if (closed_) return;
  closed_ = true;
  if (IsDestroyed() || gameObject()->IsDestroyed()) return;  // an action already destroyed it
  // Hidden now, so neither a second tap nor a script finds its buttons in the
  // rest of this frame; the object itself goes at the end of the frame.
  gameObject()->SetActive(false);
  dr::Object::Destroy(gameObject());
}

void UIModel::Awake() {
  Prune();
  Registry().emplace_back(this);
}

void UIModel::Start() { Refresh(); }

std::vector<UIModel*> UIModel::Open() {
  Prune();
  std::vector<UIModel*> out;
  for (const dr::Ref<UIModel>& ref : Registry()) {
    UIModel* dialog = ref.Get();
    if (!dialog->closed_ && !dialog->gameObject()->IsDestroyPending() &&
        dialog->gameObject()->activeInHierarchy())
      out.push_back(dialog);
  }
  return out;
}
