/*
 * Switches the equipment screen between its two modes and checks the throw-away amount. ShowPanel
 * and ShowShopPanel store the mode, then Init shows, fills or empties the lists to match it and
 * ends with the stats summary. The button handlers only pass the action on to the shop list or the
 * dialog. The amount field calls LostNumberCheck on each change, which compares the text with the
 * cargo row selected at that moment.
 */
#include "economy/components/WeapanManager.h"

#include <charconv>
#include <limits>

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompShopPanel.h"
#include "economy/components/EquipPanel.h"
#include "economy/components/WeaponItem.h"
#include "economy/components/WeaponList.h"
#include "economy/components/WeaponLost.h"
#include "economy/components/WeaponPanel.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "hud/HudText.h"

void WeapanManager::Awake() { SceneContext::Of(*this).equipment = this; }

void WeapanManager::OnDestroy() {}

void WeapanManager::Start() {
  if (dr::ui::InputField* field = LostInputField.Get()) {
    // The listener looks the manager up through a Ref at each call, so it does nothing once the
    // manager is gone.
    dr::Ref<WeapanManager> self(this);
    field->onValueChanged.AddListener([self](const std::string& text) {
      if (WeapanManager* m = self.Get()) m->LostNumberCheck(text);
    });
  }
}

void WeapanManager::ShowPanel() {
  showPanel_ = 0;
  gameObject()->SetActive(true);
  Init();
}

void WeapanManager::ShowShopPanel() {
  showPanel_ = 1;
  gameObject()->SetActive(true);
  Init();
}

// Reads showPanel_, so the mode must be set before the call. The leading :: names the classes,
// which the members of the same name hide here.
void WeapanManager::Init() {
  if (::CompShopPanel* shop = CompShopPanel.Get()) shop->gameObject()->SetActive(showPanel_ == 1);
  if (::WeaponList* cargo = WeaponList.Get()) cargo->gameObject()->SetActive(showPanel_ == 0);
  if (::WeaponLost* lost = WeaponLost.Get()) lost->gameObject()->SetActive(false);
  if (::WeaponPanel* detail = WeaponPanel.Get()) detail->Init();
  // The list of the other mode is hidden: it is emptied (no selection stays
  // behind in it) but not filled, since the next opening in its mode
  // rebuilds it anyway. A 100-kind hold then costs nothing in shop mode.
  if (::WeaponList* cargo = WeaponList.Get()) {
    if (showPanel_ == 0)
      cargo->Init();
    else
      cargo->Clear();
  }
  if (::EquipPanel* worn = EquipPanel.Get()) worn->UpdateList();
  if (::CompShopPanel* shop = CompShopPanel.Get()) {
    if (showPanel_ == 1)
      shop->Init();
    else
      shop->Clear();
  }
  // Comes last, so the panel ends on the summary whatever the lists did to it before.
  DefaultPlayInfo();
}

// The lines are made by the same panel that then takes them over in SetPanelShow. No button ids
// are set, so the action buttons are hidden. Without a player record only the heading, picture and
// description appear.
void WeapanManager::ShowStats(::WeaponPanel& panel, const dr::Sprite* picture) {
  WeaponPanelData d;
  d.title = "基本属性";
  d.icon = picture;
  d.info = "矿车基本属性";
  if (const PlayerData* data = ShopContext::Data()) {
    const std::pair<const char*, std::string> lines[] = {
        {"飞行:", HudText::General(data->GetFlyForce())},
        {"移动:", HudText::General(data->GetRunSpeed())},
        {"伤害:", HudText::General(data->GetAtk())},
        {"防御:", HudText::General(data->GetDef())},
        {"油耗:", HudText::General(data->GetDecOli())},
        {"油量:", HudText::General(data->GetOliMax())},
        {"矿仓:", std::to_string(data->GetItemMax())},
        {"耐久:", HudText::General(data->GetLifeMax())},
    };
    for (const auto& [caption, value] : lines)
      d.grids.emplace_back(panel.MakeLine(caption + value));
  }
  panel.SetPanelShow(d);
}

void WeapanManager::DefaultPlayInfo() {
  if (::WeaponPanel* detail = WeaponPanel.Get()) ShowStats(*detail, DefaultPlayInfoSprite);
}

void WeapanManager::LostShow() {
  if (::WeaponLost* lost = WeaponLost.Get()) lost->Show();
}

void WeapanManager::UseWeapon() {
  if (::CompShopPanel* shop = CompShopPanel.Get()) shop->UseEquip();
}

void WeapanManager::UnLockWeapon() {
  if (::CompShopPanel* shop = CompShopPanel.Get()) shop->UnLockEquip();
}

void WeapanManager::UpWeapon() {
  if (::CompShopPanel* shop = CompShopPanel.Get()) shop->UpEquip();
}

// The whole text must be a number: "12a" stops before the end and gives 0, and so does "-5".
// "3000000000" fits long long but not int and gives 2147483647.
int WeapanManager::ParseAmount(const std::string& text) {
  if (text.empty()) return 0;
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < 0) return 0;
  return static_cast<int>(v);
}

void WeapanManager::LostNumberCheck(const std::string& str) {
  dr::ui::InputField* field = LostInputField.Get();
  DR_FAIL_IF_NULL(field);
  const int v = ParseAmount(str);
  // Both corrections settle at once: "1" and the held count pass this check unchanged if it runs
  // again on them.
  if (v <= 0) {
    field->SetText("1");
    return;
  }
  ::WeaponList* cargo = WeaponList.Get();
  WeaponItem* row = cargo ? cargo->checkedWeapon.Get() : nullptr;
  // With no selected row the count is 0 and the upper limit is skipped. With 7 held, "12" becomes
  // "7".
  const int held = row ? row->count() : 0;
  if (held > 0 && v > held) field->SetText(std::to_string(held));
}
