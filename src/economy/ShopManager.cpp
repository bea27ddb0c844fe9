/*
 * Refreshes the detail panel, the shop list and the equipped list of one screen, then shows the
 * default stats. Each part is optional and is skipped when its reference is empty.
 */
#include "economy/ShopManager.h"

#include "economy/CompShopList.h"
#include "economy/EquipPanel.h"
#include "economy/WeapanManager.h"
#include "economy/WeaponLost.h"
#include "economy/WeaponPanel.h"
#include "engine/core/GameObject.h"

ShopManager* ShopManager::Instance = nullptr;

void ShopManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ShopManager::ShowPanel() {
  gameObject()->SetActive(true);
  Init();
}

void ShopManager::Init() {
  // The leading :: names the class, since inside ShopManager the member of the same name hides it.
  if (::WeaponPanel* detail = WeaponPanel.Get()) detail->Init();
  if (::CompShopList* shop = CompShopList.Get()) shop->UpdateList();
  if (::EquipPanel* worn = EquipPanel.Get()) worn->UpdateList();
  DefaultPlayInfo();
}

void ShopManager::LostShow() {
  if (::WeaponLost* lost = WeaponLost.Get()) lost->Show();
}

void ShopManager::DefaultPlayInfo() {
  if (::WeaponPanel* detail = WeaponPanel.Get())
    WeapanManager::ShowStats(*detail, DefaultPlayInfoSprite);
}
