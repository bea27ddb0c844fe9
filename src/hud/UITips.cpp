/*
 * Runs a tip's life and tracks tips in a static list of references that turn empty when their tip
 * dies. Awake registers the tip, Start fills the label and starts the Lifetime coroutine, and
 * Restart replaces that coroutine with a new one.
 */
#include "hud/UITips.h"

#include <algorithm>

#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// Every tip in the order it was made; dead entries fall out on the next use.
std::vector<dr::Ref<UITips>>& Registry() {
  static std::vector<dr::Ref<UITips>> tips;
  return tips;
}

void Prune() {
  std::erase_if(Registry(), [](const dr::Ref<UITips>& t) { return !t; });
}

}  // namespace

void UITips::Refresh() {
  dr::ui::Text* label = text.Get();
  DR_FAIL_IF_NULL(label);
  label->SetText(info.text);
  if (fitPadding <= 0) return;
  auto* rt = GetComponent<dr::ui::RectTransform>();
  float width = label->PreferredSize().x;
  if (!rt || width <= 0) return;  // nothing measures text in a run without fonts
  // Text 200 wide with fitPadding 20 asks for 240. The inner max keeps the upper bound from
  // falling below minWidth, which std::clamp requires.
  rt->sizeDelta.x = std::clamp(width + 2 * fitPadding, minWidth, std::max(minWidth, maxWidth));
}

void UITips::Awake() {
  Prune();
  Registry().emplace_back(this);
}

void UITips::Start() {
  Refresh();
  // Restart may have run before Start; a second coroutine would then end the tip on its own clock.
  if (!lifetime_) lifetime_ = StartCoroutine(Lifetime());
}

void UITips::Restart() {
  ++raised;
  if (lifetime_) StopCoroutine(lifetime_);
  lifetime_ = StartCoroutine(Lifetime());
}

dr::Routine UITips::Lifetime() {
  co_await dr::WaitForSeconds(info.time);
  dr::Object::Destroy(gameObject());
}

std::vector<UITips*> UITips::Shown() {
  Prune();
  std::vector<UITips*> out;
  for (const dr::Ref<UITips>& ref : Registry()) {
    UITips* tip = ref.Get();
    if (tip->IsDestroyPending() || tip->gameObject()->IsDestroyPending()) continue;
    if (tip->isActiveAndEnabled()) out.push_back(tip);
  }
  return out;
}
