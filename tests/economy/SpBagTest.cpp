// The item bag over a vehicle on a flat floor, with the game's special-item
// catalogue, door slots and function button: the rows, each item's effect
// and what it uses up, and the function button following the selection.
#include <string>
#include <vector>

#include "../flow/GameManagerFixture.h"
#include "economy/doors/ChuanSongUiItem.h"
#include "economy/doors/DoorPanel.h"
#include "economy/items/AllSp.h"
#include "economy/items/FunBtn.h"
#include "economy/items/SpBag.h"
#include "economy/items/SpBagPanel.h"
#include "economy/items/SpItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/SourcePaths.h"

namespace {

class SpBagTest : public GameManagerFixture {
 protected:
  void SetUp() override {
    GameManagerFixture::SetUp();
    // Stand-ins for the bombs: these tests look at where they land, not at the blast.
    for (const char* name : {"Bomb_1", "Bomb_2"})
      dr::Template::Register(name, [](dr::GameObject& root) { dr::Object::Destroy(&root, 5); });
    BuildScene();
    {
      dr::Engine::ConstructionScope scope;
      auto* sp = dr::GameObject::Create("AllSp")->AddComponent<AllSp>();
      sp->carCompAssets =
          AllSp::LoadCatalogue(dr::test::ContentFile("economy/shop_items.json")).items;
      sp->carCompAssets.push_back({9, "纪念品", "", "sp_icon_1", 1});  // an item without an effect
      fun = dr::GameObject::Create("FunBtn")->AddComponent<FunBtn>();
      fun->waBtn = dr::GameObject::Create("Wa");
      fun->fangBtn = dr::GameObject::Create("Fang");
    }
    DoorPanel::Mount(*gm, hud->transform(), {{"0", "一", -50, 10}, {"1", "二", -150, 20}});
    bag = SpBagPanel::Mount(hud->transform());
    Frame();
    gm->InitDoor();
  }
  void TearDown() override {
    dr::Template::Unregister("Bomb_1");
    dr::Template::Unregister("Bomb_2");
    GameManagerFixture::TearDown();
  }
  void Open(std::vector<PlayerSpData> sps) {
    pc->data.sps = std::move(sps);
    ASSERT_TRUE(Click(SpBagPanel::kOpen));
    Frame();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (dr::Transform* row : bag->group->transform()->children())
      names.push_back(row->gameObject()->name);
    return names;
  }
  SpItem* Row(const std::string& name) const {
    for (dr::Transform* row : bag->group->transform()->children())
      if (row->gameObject()->name == name) return row->gameObject()->GetComponent<SpItem>();
    return nullptr;
  }
  /// A player's use: open the row unless it is open, tap its use button.
  bool Use(int id) {
    const std::string row = "Sp_" + std::to_string(id);
    std::string error;
    SpItem* item = Row(row);
    const bool open = item && item->funcGroup->activeSelf();
    if ((!open && !dr::UiState::Click(row + "/" + SpBagPanel::kToggle, error)) ||
        !dr::UiState::Click(row + "/" + SpBagPanel::kUse, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return true;
  }
  static void ClearTips() {
    for (UITips* tip : UITips::Shown()) dr::Object::Destroy(tip->gameObject());
  }
  int Count(int id) const {
    for (const PlayerSpData& e : pc->data.sps)
      if (e.id == id) return e.num;
    return 0;
  }

  SpBag* bag = nullptr;
  FunBtn* fun = nullptr;
};

TEST_F(SpBagTest, RowsFollowTheRecordOneFrameAfterOpeningAndSkipWhatCannotBeUsed) {
  dr::Log::StartCapture();
  pc->data.sps = {{4, 2}, {77, 5}, {5, 0}, {2, 1}};
  ASSERT_TRUE(Click(SpBagPanel::kOpen));
  pc->data.sps.push_back({6, 1});  // bought in the same frame
  EXPECT_TRUE(Rows().empty());
  Frame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Sp_4", "Sp_2", "Sp_6"}));
  EXPECT_EQ(Row("Sp_4")->title->text(), "维修包");
  EXPECT_EQ(Row("Sp_4")->num->text(), "x2");
  EXPECT_FALSE(Row("Sp_4")->funcGroup->activeSelf());
  EXPECT_EQ(pc->data.sps.size(), 5u) << "unknown ids and empty entries stay in the record";
  dr::Log::StopCapture();
}

TEST_F(SpBagTest, EachItemsEffectAndWhatItUsesUp) {
  pc->data.maxDeep = -60;
  pc->data.goldCoin = 10;
  Open({{1, 2}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 1}, {9, 1}});

  // The door: no free slot keeps the item; an unlocked slot takes the door.
  ASSERT_TRUE(Use(1));
  EXPECT_EQ(Tips(), std::vector<std::string>{"没有可用传送门位置"});
  EXPECT_EQ(Count(1), 2);
  dynamic_cast<ChuanSongUiItem*>(gm->chuanSongs[0].Get())->UnLock();
  ASSERT_TRUE(Use(1));
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(pc->data.chuanSongData[0].status, ChuanSongStatus::Used);

  // A refill with nothing to fill (at full, or above it as a new game's life)
  // is refused with a word and kept; one that fills uses a unit.
  struct Refill {
    int id;
    double PlayerData::*value;
    double start, after;
    int left;
    const char* tip;
  };
  const double life = pc->data.GetLifeMax(), fuel = pc->data.GetOliMax();
  const Refill refills[] = {
      {4, &PlayerData::life, life + 120, life + 120, 2, SpItem::kLifeFullTip},
      {4, &PlayerData::life, life, life, 2, SpItem::kLifeFullTip},
      {4, &PlayerData::life, 3, life, 1, nullptr},
      {5, &PlayerData::oli, fuel, fuel, 2, SpItem::kFuelFullTip},
      {5, &PlayerData::oli, 1, fuel, 1, nullptr},
      {5, &PlayerData::oli, fuel + 50, fuel + 50, 1, SpItem::kFuelFullTip},
  };
  for (const Refill& r : refills) {
    ClearTips();
    pc->data.*r.value = r.start;
    ASSERT_TRUE(Use(r.id));
    EXPECT_EQ(pc->data.*r.value, r.after) << r.id << " from " << r.start;
    EXPECT_EQ(Count(r.id), r.left) << r.id << " from " << r.start;
    EXPECT_EQ(Tips(), r.tip ? std::vector<std::string>{r.tip} : std::vector<std::string>{})
        << r.id << " from " << r.start;
  }

  // A bomb lands on the centre of the vehicle's cell.
  Place({7.2f, 3.9f});
  Frame();
  ASSERT_TRUE(Use(2));
  auto bombs =
      dr::Engine::Get().FindObjects([](dr::GameObject* go) { return go->name == "Bomb_1"; });
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0]->transform()->position(), (dr::Vector3{7.5f, 3.5f, 0}));
  ASSERT_TRUE(Use(3));

  ASSERT_TRUE(Use(9));
  EXPECT_EQ(Count(9), 1) << "an item without an effect is kept";

  ASSERT_TRUE(Use(6));
  Seconds(0.6f);
  EXPECT_NEAR(Pos().x, GameManager::kReturnX, 1e-4) << "home through the fade";

  // Every last unit took its entry and its row with it.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Sp_1", "Sp_4", "Sp_5", "Sp_9"}));
  ASSERT_EQ(pc->data.sps.size(), 4u);
}

TEST_F(SpBagTest, TheFunctionButtonFollowsTheSelectionAFrameLater) {
  Open({{4, 1}, {5, 1}});
  EXPECT_EQ(fun->shown(), FunBtn::ShowButton::wa);
  ASSERT_TRUE(Click("Sp_4/Toggle"));
  EXPECT_EQ(fun->shown(), FunBtn::ShowButton::wa) << "not in the same frame";
  Frame();
  EXPECT_EQ(fun->shown(), FunBtn::ShowButton::fang);

  ASSERT_TRUE(Click("Sp_5/Toggle"));
  EXPECT_FALSE(Row("Sp_4")->funcGroup->activeSelf()) << "one row open at a time";
  ASSERT_TRUE(Click("Sp_5/Toggle"));  // and closed again, in the same frame
  Frame();
  EXPECT_EQ(fun->shown(), FunBtn::ShowButton::wa);

  ASSERT_TRUE(Click("Sp_4/Toggle"));
  Frame();
  ASSERT_EQ(fun->shown(), FunBtn::ShowButton::fang);
  ASSERT_TRUE(Click(SpBagPanel::kClose));
  EXPECT_EQ(fun->shown(), FunBtn::ShowButton::wa) << "a closed bag gives the drill back";
  EXPECT_FALSE(bag->activeItem);
}

}  // namespace
