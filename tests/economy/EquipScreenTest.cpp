// The equipment screen and the workshop's cards over a record: the amount
// field's correction, the actions each selection offers, the display factor,
// and the cards' buttons and titles.
#include <gmock/gmock.h>

#include "ScreensFixture.h"
#include "common/SceneContext.h"
#include "economy/components/CompShopList.h"
#include "economy/components/CompShopPanel.h"
#include "economy/components/EquipItem.h"
#include "economy/components/TabCompItem.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponItem.h"
#include "economy/components/WeaponList.h"
#include "economy/components/WeaponLost.h"
#include "economy/components/WeaponPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

class EquipScreenTest : public ScreensFixture {
 protected:
  WeapanManager* Screen() { return Panel("EquipScreen")->GetComponent<WeapanManager>(); }
  std::string Text(dr::GameObject* root, const char* label) {
    dr::GameObject* go = Under(root, label);
    return go ? go->GetComponent<dr::ui::Text>()->text() : "<none>";
  }
};

TEST_F(EquipScreenTest, TheAmountFieldStaysWithinOneAndTheStack) {
  record.ores = {{2, 4}};
  WeapanManager* screen = Screen();
  screen->ShowPanel();
  Frame();
  screen->WeaponList->GetItem(0)->OnClick();
  screen->LostShow();
  dr::ui::InputField* field = screen->LostInputField.Get();
  EXPECT_EQ(field->text(), "1");
  // The stack holds 4. Empty and "0" are raised to 1, while "5" is cut to 4. Twenty nines exceed
  // an int, yet must still end at 4 rather than wrap to some small or negative number.
  const std::pair<const char*, const char*> cases[] = {
      {"", "1"}, {"0", "1"}, {"3", "3"}, {"4", "4"}, {"5", "4"}, {"99999999999999999999", "4"}};
  for (auto [typed, shown] : cases) {
    // The text is read back with no Frame between, so the correction has to happen inside SetText.
    field->SetText(typed);
    EXPECT_EQ(field->text(), shown) << typed;
  }
  // Parsing saturates at the largest int and reads empty text as 0. The field shows 1 for the same
  // empty text, so the lower bound is applied outside ParseAmount.
  EXPECT_EQ(WeapanManager::ParseAmount("99999999999999999999"), 2147483647);
  EXPECT_EQ(WeapanManager::ParseAmount(""), 0);
}

TEST_F(EquipScreenTest, AnEmptyHoldSaysSoUntilOreIsListedAndAgainOnceTheLastIsThrownAway) {
  WeapanManager* screen = Screen();
  dr::GameObject* tip = Under(Panel("EquipScreen"), "CargoEmpty");
  ASSERT_NE(tip, nullptr);
  screen->ShowPanel();
  Frame();
  EXPECT_TRUE(tip->activeInHierarchy()) << "nothing in the hold";
  EXPECT_EQ(Text(Panel("EquipScreen"), "CargoEmpty"), "货舱里还没有矿石");

  record.ores = {{2, 3}};
  screen->ShowPanel();
  Frame();
  EXPECT_FALSE(tip->activeInHierarchy()) << "a row is listed";
  screen->WeaponList->GetItem(0)->OnClick();
  screen->LostShow();
  // All three of three pieces go, which must drop the entry from the record rather than leave it
  // at zero.
  screen->LostInputField->SetText("3");
  screen->WeaponLost->OnLost();
  Frame();  // the row goes at the end of this frame, the tip shows in the next
  Frame();
  EXPECT_TRUE(record.ores.empty());
  EXPECT_TRUE(tip->activeInHierarchy()) << "the last stack went";

  // The hold is still empty here, so a hidden tip can only come from the switch to the shop's
  // list, not from new ore.
  screen->ShowShopPanel();
  Frame();
  EXPECT_FALSE(tip->activeInHierarchy()) << "the shop's list is no cargo list";
}

TEST_F(EquipScreenTest, EachSelectionOffersOnlyTheActionsThatApply) {
  record.carComp.push_back({14, "head_alloy", 4});
  record.carComp[0].level = 5;  // head_basic, equipped, at the top level
  WeapanManager* screen = Screen();
  screen->ShowShopPanel();
  Frame();
  CompShopList* list = screen->CompShopPanel->lists[0].Get();
  WeaponPanel* detail = screen->WeaponPanel.Get();
  struct Case {
    const char* carName;
    bool use, unlock, up;
  } cases[] = {
      {"head_basic", false, false, false},  // equipped at level 5: nothing to do
      {"head_alloy", true, false, true},    // owned at level 4: equip, upgrade to 5
      {"head_tungsten", false, true, false},
  };
  // Each click is checked without a Frame, so the buttons must follow the selection at once. kLost
  // stays hidden in all three cases, even for owned components.
  for (const Case& c : cases) {
    list->Row(c.carName)->OnClick();
    EXPECT_EQ(detail->Shows(WeaponPanel::kUse), c.use) << c.carName;
    EXPECT_EQ(detail->Shows(WeaponPanel::kUnLock), c.unlock) << c.carName;
    EXPECT_EQ(detail->Shows(WeaponPanel::kUp), c.up) << c.carName;
    EXPECT_FALSE(detail->Shows(WeaponPanel::kLost)) << c.carName;
  }
  // The loop leaves its last case selected, so this is head_tungsten's price. Reordering the cases
  // would change the value read here.
  EXPECT_EQ(Text(Panel("EquipScreen"), "DetailValue"), "3000能");
  // Level 4 doubles the stats in the detail lines (atk 1 shows 伤害+2).
  list->Row("head_alloy")->OnClick();
  dr::GameObject* lines = Under(Panel("EquipScreen"), "DetailLines");
  ASSERT_GT(lines->transform()->childCount(), 0);
  bool doubled = false;
  for (int i = 0; i < lines->transform()->childCount(); ++i) {
    dr::GameObject* line = lines->transform()->GetChild(i)->gameObject();
    if (line->activeSelf() && line->GetComponent<dr::ui::Text>()->text() == "伤害+2")
      doubled = true;
  }
  EXPECT_TRUE(doubled);
}

TEST_F(EquipScreenTest, TheRigsStatsReadAsAPersonWritesThem) {
  // The fuel burn is worked out in single precision: 0.35 as a float.
  record.decOli = 0.35 - record.GetDecOli() + record.decOli;
  // The line above takes the components' share, GetDecOli minus decOli, off 0.35, so that the
  // total comes to 0.35. Widened to double, 0.35f is about 0.34999999404, so printing every digit
  // would not give the text expected below.
  ASSERT_EQ(record.GetDecOli(), static_cast<double>(0.35f));
  WeapanManager* screen = Screen();
  screen->ShowPanel();
  Frame();
  dr::GameObject* lines = Under(Panel("EquipScreen"), "DetailLines");
  std::vector<std::string> texts;
  for (int i = 0; i < lines->transform()->childCount(); ++i)
    if (dr::GameObject* line = lines->transform()->GetChild(i)->gameObject(); line->activeSelf())
      texts.push_back(line->GetComponent<dr::ui::Text>()->text());
  EXPECT_THAT(texts, ::testing::Contains("油耗:0.35"));
}

TEST_F(EquipScreenTest, EquippingFromTheListSwapsTheSlotAndRefreshesTheEquippedList) {
  record.carComp.push_back({14, "head_alloy", 1});
  WeapanManager* screen = Screen();
  screen->ShowShopPanel();
  Frame();
  screen->CompShopPanel->lists[0]->Row("head_alloy")->OnClick();
  // UseWeapon takes no argument and acts on the row clicked just before. The record and the button
  // are checked at once, the equipped list only after a frame.
  screen->UseWeapon();
  EXPECT_EQ(record.headCompId, 14);
  EXPECT_FALSE(screen->WeaponPanel->Shows(WeaponPanel::kUse)) << "now equipped";
  Frame();
  EXPECT_NE(screen->EquipPanel->Row("head_alloy"), nullptr);
  EXPECT_EQ(screen->EquipPanel->Row("head_basic"), nullptr);
}

TEST_F(EquipScreenTest, CardsShowLevelsPricesAndTheEquippedOnesUseAsLocked) {
  record.carComp.push_back({14, "head_alloy", 4});
  record.carComp.push_back({15, "head_tungsten", 5});
  dr::GameObject* shop = Panel("WorkshopPanel");
  shop->SetActive(true);
  Frame();
  Frame();  // the cards set their buttons one frame after they are made
  // Looked up anew on every call: Use leads to rebuilt cards, so a pointer kept from before it
  // could refer to a removed card.
  auto card = [&](const char* carName) {
    return Under(shop, std::string("Card_") + carName)->GetComponent<TabCompItem>();
  };
  // Three title forms: an owned component shows its level, level 5 reads MAX, and one not owned
  // shows its price.
  EXPECT_EQ(card("head_basic")->title->text(), "普通钻头(Level:1)");
  EXPECT_EQ(card("head_alloy")->title->text(), "合金钻头(Level:4)");
  EXPECT_EQ(card("head_tungsten")->title->text(), "钨钢钻头(Level:MAX)");
  EXPECT_EQ(card("head_diamond")->title->text(), "金刚石钻头(能源:10000)");
  // The equipped component has a use button that cannot be pressed; one not owned has it hidden
  // and the unlock button shown.
  EXPECT_FALSE(card("head_basic")->useBtn->interactable()) << "the equipped one";
  EXPECT_TRUE(card("head_alloy")->useBtn->interactable());
  EXPECT_FALSE(card("head_diamond")->useBtn->gameObject()->activeSelf());
  EXPECT_TRUE(card("head_diamond")->unLockBtn->gameObject()->activeSelf());

  card("head_alloy")->Use();
  Frame();
  Frame();
  EXPECT_EQ(record.headCompId, 14);
  EXPECT_TRUE(card("head_basic")->useBtn->interactable()) << "the rebuilt cards swap";
  EXPECT_FALSE(card("head_alloy")->useBtn->interactable());
}

TEST_F(EquipScreenTest, TheOwnedPageHidesWhatIsNotOwnedAFrameLater) {
  dr::GameObject* shop = Panel("WorkshopPanel");
  shop->SetActive(true);
  Under(shop, "Page_Tab_Owned")->SetActive(true);
  dr::GameObject* owned = Under(Under(shop, "Page_Tab_Owned"), "CardsRows");
  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < owned->transform()->childCount(); ++i)
      n += owned->transform()->GetChild(i)->gameObject()->activeSelf();
    return n;
  };
  // Before a frame has run, every catalogue component has an active card here. Checking that first
  // proves the later count of 5 comes from hiding cards, not from cards never made.
  EXPECT_EQ(shown(),
            static_cast<int>(SceneContext::Active().components.Get()->carCompAssets.size()));
  Frame();
  Frame();
  EXPECT_EQ(shown(), 5) << "the five new-game components";
}

}  // namespace
