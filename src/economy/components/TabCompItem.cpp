/*
 * Draws one component card and carries out its purchases. SetAssets fills in what depends on the
 * component alone and schedules SetButtons, which a later Update runs once against the player
 * record. UnLock, SUp and Use let CompRules work on that record, save, and end in UpdateAll, which
 * rebuilds the pages. Up changes nothing itself: it asks a question whose yes button leads to SUp.
 */
#include "economy/components/TabCompItem.h"

#include "common/SaveService.h"

#include "data/CarCompAssets.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompRules.h"
#include "economy/components/CompTab.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TabCompItem::SetAssets() {
  const CarCompAssets* r = carCompAssets;
  if (!r) return;
  if (dr::ui::Image* i = icon.Get()) i->sprite = r->visualSprite();
  if (dr::ui::Text* t = title.Get()) t->SetText(r->title);
  if (dr::ui::Text* t = info.Get()) t->SetText(CompRules::StatLine(*r));
  // The stored number is one above the current frame, so a call in frame 0 is still told apart
  // from 0, "nothing pending". Set in frame 10 it is 11: Update tests 11 > 11 in frame 10 and
  // waits, then 12 > 11 in frame 11 and runs.
  setupFrame_ = dr::Time::frameCount() + 1;  // frame numbers start above 0
}

void TabCompItem::Update() {
  // The set-up waits one frame: the page sets showHas after SetAssets.
  if (setupFrame_ && dr::Time::frameCount() + 1 > setupFrame_) {
    setupFrame_ = 0;
    SetButtons();
  }
}

void TabCompItem::SetButtons() {
  const CarCompAssets* r = carCompAssets;
  const PlayerData* data = ShopContext::Data();
  if (!r || !data) return;
  auto show = [](const dr::Ref<dr::ui::Button>& b, bool shown) {
    if (dr::ui::Button* button = b.Get()) button->gameObject()->SetActive(shown);
  };
  const bool worn = CompRules::Equipped(*data, *r);
  if (dr::ui::Text* mark = equipped.Get()) mark->gameObject()->SetActive(worn);
  if (dr::ui::Text* t = next.Get()) {
    std::string text;
    for (const std::string& line : CompRules::NextLines(*data, *r))
      text += (text.empty() ? "" : "\n") + line;
    t->SetText(text);
  }
  if (const PlayerCarCompData* owned = data->GetCarCompByName(r->carName)) {
    // Up and SUp work from this copy of the level, not from the record.
    level = owned->level;
    show(useBtn, true);
    if (dr::ui::Button* use = useBtn.Get()) {
      use->SetInteractable(!worn);
      if (auto* caption = use->gameObject()->GetComponentInChildren<dr::ui::Text>())
        caption->SetText(worn ? CompRules::kEquipped : kUseCaption);
    }
    show(unLockBtn, false);
    const std::string shown = level >= CompRules::kMaxLevel ? "MAX" : std::to_string(level);
    if (dr::ui::Text* t = title.Get()) t->SetText(r->title + "(Level:" + shown + ")");
    show(upBtn, true);
  } else {
    show(unLockBtn, true);
    if (dr::ui::Text* t = title.Get())
      t->SetText(r->title + "(能源:" + std::to_string(r->coin) + ")");
    if (showHas) gameObject()->SetActive(false);
  }
}

void TabCompItem::UnLock() {
  PlayerData* data = ShopContext::Data();
  if (!carCompAssets || !data) return;
  CompRules::Result r = CompRules::UnLock(*data, *carCompAssets);
  ShopContext::Tip(r.tip);
  // A refusal still shows its tip, but nothing is saved or rebuilt.
  if (!r.ok) return;
  SaveService::Save(SaveReason::Unlock);
  UpdateAll();
}

void TabCompItem::Up() {
  if (!carCompAssets) return;
  std::string tip;
  std::optional<std::string> question = CompRules::UpgradeQuestion(level, *carCompAssets, tip);
  if (!question) {
    ShopContext::Tip(tip);
    return;
  }
  // The answer comes later, when the card may be gone, so the callback holds a Ref instead of
  // `this`.
  dr::Ref<TabCompItem> self(this);
  model_ = ShopContext::Ask(*question, CompRules::kCancel, CompRules::kUpgrade, [self] {
    if (TabCompItem* card = self.Get()) card->SUp();
  });
}

void TabCompItem::SUp() {
  // Closing comes first, so the dialog goes away even when the upgrade is refused.
  ShopContext::Close(model_);
  PlayerData* data = ShopContext::Data();
  if (!carCompAssets || !data) return;
  CompRules::Result r = CompRules::ConfirmUpgrade(*data, *carCompAssets, level);
  ShopContext::Tip(r.tip);
  if (!r.ok) return;
  SaveService::Save(SaveReason::Upgrade);
  UpdateAll();
}

void TabCompItem::Use() {
  PlayerData* data = ShopContext::Data();
  if (!carCompAssets || !data) return;
  CompRules::Equip(*data, *carCompAssets);
  ShopContext::Reapply();
  SaveService::Save(SaveReason::Equip);
  UpdateAll();
}

// A change made on one page can alter cards on its neighbours, so the update covers the active
// pages under the common parent. A page without a parent updates alone.
void TabCompItem::UpdateAll() {
  CompTab* page = gameObject()->GetComponentInParent<CompTab>();
  DR_FAIL_IF_NULL(page);
  dr::Transform* parent = page->transform()->parent();
  if (!parent) {
    page->UpdateTab();
    return;
  }
  for (CompTab* tab : parent->gameObject()->GetComponentsInChildren<CompTab>(false))
    tab->UpdateTab();
}
