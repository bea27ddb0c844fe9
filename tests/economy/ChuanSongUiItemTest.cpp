// The teleport door slots as the game mounts them over a vehicle on a flat
// floor: linking to the record, unlocking, placing, the door object,
// deleting, travelling through the fade, and records the slots cannot use
// as they stand.
#include <string>
#include <vector>

#include "../flow/GameManagerFixture.h"
#include "economy/doors/ChuanSongUiItem.h"
#include "economy/doors/DoorPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using S = ChuanSongStatus;

// Three slots with keys "0", "1" and "2", unlockable from depths -50, -150 and -300 for 10, 20 and
// 40 gold. The tests edit the saved records directly and then call InitDoor, which makes the slots
// read them again.
class ChuanSongUiItemTest : public GameManagerFixture {
 protected:
  void SetUp() override {
    GameManagerFixture::SetUp();
    BuildScene();
    DoorPanel::RegisterDumpProvider();
    DoorPanel::Mount(*gm, hud->transform(),
                     {{"0", "一", -50, 10}, {"1", "二", -150, 20}, {"2", "三", -300, 40}});
    Frame();
  }
  // Slots are numbered in the order they were mounted. at() throws on a bad number, and the cast
  // gives null if the entry is of another type.
  ChuanSongUiItem* Slot(size_t k) const {
    return dynamic_cast<ChuanSongUiItem*>(gm->chuanSongs.at(k).Get());
  }
  // Returns the first record with the key, which is also the one the slot uses when a key occurs
  // twice. The reference points into a vector, so it must not be kept across a call that adds
  // records.
  ChuanSongData& Rec(const std::string& key) {
    for (ChuanSongData& r : pc->data.chuanSongData)
      if (r.index == key) return r;
    throw std::runtime_error("no record " + key);
  }
  std::vector<dr::GameObject*> Doors() const {
    return dr::Engine::Get().FindObjects([](dr::GameObject* go) {
      // An object waiting to be destroyed can still be found by name, so it is left out of the
      // count.
      return go->name == DoorPanel::kDoorTemplate && !go->IsDestroyPending();
    });
  }
  static bool Shown(const dr::Ref<dr::ui::Button>& b) { return b->gameObject()->activeSelf(); }
  /// The record as a new game has it, with the slots linked.
  void Fresh(int maxDeep, int gold) {
    // With no records left, InitDoor has to add one for each slot.
    pc->data.chuanSongData.clear();
    pc->data.maxDeep = maxDeep;
    pc->data.goldCoin = gold;
    gm->InitDoor();
  }
};

TEST_F(ChuanSongUiItemTest, ANewRecordGetsALockedRecordPerSlotUnlockableOnceDeepEnough) {
  // Depths are negative, so deeper means smaller. -49 is one short of the first slot's -50, and
  // -200 passes the second slot's -150 but not the third's -300.
  const struct {
    int maxDeep;
    std::vector<bool> unlockShown;
  } cases[] = {{0, {false, false, false}},
               {-49, {false, false, false}},
               {-50, {true, false, false}},
               {-200, {true, true, false}}};
  for (const auto& c : cases) {
    Fresh(c.maxDeep, 0);
    ASSERT_EQ(pc->data.chuanSongData.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const ChuanSongData& r = pc->data.chuanSongData[k];
      EXPECT_EQ(r.index, std::to_string(k));
      // UnLock is the state of a slot that is still locked. Paying moves it to UnUsed, and placing
      // a door moves it to Used.
      EXPECT_EQ(r.status, S::UnLock);
      EXPECT_EQ(Slot(k)->deep->text(), "未解锁");
      EXPECT_EQ(Shown(Slot(k)->unLock), c.unlockShown[k])
          << "maxDeep " << c.maxDeep << " slot " << k;
      EXPECT_FALSE(Shown(Slot(k)->delete_));
      EXPECT_EQ(Slot(k)->bg->color, ChuanSongUiItem::kLockedColor);
    }
  }
  gm->InitDoor();
  EXPECT_EQ(pc->data.chuanSongData.size(), 3u) << "linking again adds nothing";
}

TEST_F(ChuanSongUiItemTest, UnlockingTakesTheDepthAndExactlyThePrice) {
  // -60 is deep enough for slot 0 only, and 9 is one below its price of 10, so the refusal can
  // only come from the gold.
  Fresh(-60, 9);
  Slot(0)->UnLock();
  EXPECT_EQ(Rec("0").status, S::UnLock) << "one gold coin short";
  EXPECT_EQ(pc->data.goldCoin, 9);

  // 30 gold would cover slot 1's price of 20, which leaves the depth of -150 as the only reason to
  // refuse.
  pc->data.goldCoin = 30;
  Slot(1)->UnLock();
  EXPECT_EQ(Rec("1").status, S::UnLock) << "not deep enough";
  EXPECT_EQ(pc->data.goldCoin, 30);

  pc->data.goldCoin = 10;
  Slot(0)->UnLock();
  EXPECT_EQ(Rec("0").status, S::UnUsed);
  EXPECT_EQ(pc->data.goldCoin, 0);
  EXPECT_EQ(Slot(0)->deep->text(), "未使用");
  EXPECT_EQ(Slot(0)->bg->color, ChuanSongUiItem::kUnlockedColor);
  EXPECT_FALSE(Shown(Slot(0)->unLock));
  EXPECT_FALSE(Shown(Slot(0)->delete_));

  // Gold is filled up again because a second charge could not show on a balance of 0.
  pc->data.goldCoin = 10;
  Slot(0)->UnLock();
  EXPECT_EQ(pc->data.goldCoin, 10) << "an unlocked slot is not paid for twice";
}

TEST_F(ChuanSongUiItemTest, ADoorGoesIntoTheFirstFreeSlotAtTheVehiclesCell) {
  Fresh(-400, 0);
  // Slot 0 stays locked and two slots are free, so the choice of slot 1 shows both that locked
  // slots are skipped and that the lowest free one wins.
  Rec("1").status = S::UnUsed;
  Rec("2").status = S::UnUsed;
  gm->InitDoor();
  Place({14.3f, -36.6f});  // in cell (14, -37)
  Frame();
  ASSERT_TRUE(gm->SetBackDoor());
  EXPECT_EQ(Rec("0").status, S::UnLock);
  EXPECT_EQ(Rec("1").status, S::Used);
  // x is the middle of the cell (14 + 0.5) while y is its lower edge, -36.6 rounded down to -37.
  // The record keeps the position as text with two decimals.
  EXPECT_EQ(Rec("1").space, "(14.50, -37.00, 0.00)");
  EXPECT_EQ(Rec("2").status, S::UnUsed);
  EXPECT_EQ(Slot(1)->deep->text(), "深度：-37");
  EXPECT_TRUE(Shown(Slot(1)->delete_));
  EXPECT_TRUE(Shown(Slot(1)->go));
  EXPECT_EQ(Tips(), std::vector<std::string>{"已安置传送门"});
  ASSERT_EQ(Doors().size(), 1u);
  EXPECT_EQ(Doors()[0]->transform()->position(), (dr::Vector3{14.5f, -37, 0}));

  // The "doors" part comes from the provider registered in SetUp and lists the slots in order, so
  // dump[1] is slot 1.
  const auto dump = dr::StateDump::Build()["doors"];
  EXPECT_EQ(dump[1], (nlohmann::ordered_json{{"index", "1"},
                                             {"status", "Used"},
                                             {"space", "(14.50, -37.00, 0.00)"},
                                             {"deepText", "深度：-37"}}));
}

TEST_F(ChuanSongUiItemTest, OneDoorObjectHoweverOftenTheSlotsAreLinkedAndDeletingRemovesIt) {
  Fresh(-400, 0);
  Rec("0").status = S::UnUsed;
  gm->InitDoor();
  // SetSpace adds the half cell to x itself: 3 becomes 3.5 and y stays -5.
  Slot(0)->SetSpace({3, -5, 0});
  for (int i = 0; i < 3; ++i) gm->InitDoor();  // equipment changed three times
  Frame();
  ASSERT_EQ(Doors().size(), 1u);
  EXPECT_EQ(Doors()[0]->transform()->position(), (dr::Vector3{3.5f, -5, 0}));

  Slot(0)->Delete();
  Frame();
  EXPECT_TRUE(Doors().empty());
  // Deleting goes back to UnUsed and not to UnLock, so the slot need not be paid for again.
  EXPECT_EQ(Rec("0").status, S::UnUsed);
  EXPECT_EQ(Rec("0").space, "(3.50, -5.00, 0.00)") << "the text stays; the state says it is unused";

  // Slot 1 was never paid for; if Delete set UnUsed whatever the state, it would unlock the slot
  // for free.
  Slot(1)->Delete();
  EXPECT_EQ(Rec("1").status, S::UnLock) << "deleting never unlocks";
}

TEST_F(ChuanSongUiItemTest, TravellingHoldsTheVehicleStillWhileDarkAndLetsItFallAfter) {
  Fresh(-400, 0);
  Rec("0") = {"0", "(30.50, 5.00, 0.00)", S::Used};
  gm->InitDoor();
  EXPECT_FALSE(Slot(1)->GoSpace()) << "no door in that slot";
  ASSERT_TRUE(Slot(0)->GoSpace());
  Seconds(0.6f);  // the screen is black
  EXPECT_NEAR(Pos().x, 30.5f, 1e-4);
  // The vehicle arrives half a unit above the door's y: 5.00 becomes 5.5, with x unchanged.
  EXPECT_NEAR(Pos().y, 5.5f, 1e-4);
  // A static body ignores gravity, which is what keeps the vehicle in the air 2.6 seconds into the
  // trip, at the next check.
  EXPECT_EQ(pc->rBody->bodyType(), dr::RigidbodyType2D::Static);
  Seconds(2);
  EXPECT_NEAR(Pos().y, 5.5f, 1e-4) << "no fall while the screen is dark";
  Seconds(1);
  EXPECT_EQ(pc->rBody->bodyType(), dr::RigidbodyType2D::Dynamic);
  Seconds(0.5f);
  EXPECT_LT(Pos().y, 5.f) << "it falls once the screen has cleared";
}

TEST_F(ChuanSongUiItemTest, RecordsTheSlotsCannotUseAreKeptAndLeftSound) {
  dr::Log::StartCapture();
  pc->data.maxDeep = -60;
  pc->data.goldCoin = 10;
  // In order: a key without a slot, a status outside the enum, and two records for slot 1 of which
  // the first has an unreadable position. Slot 2 has none, so InitDoor appends a fifth.
  pc->data.chuanSongData = {{"old", "(1.50, -2.00, 0.00)", S::Used},
                            {"0", "(1.50, -2.00, 0.00)", static_cast<S>(7)},
                            {"1", "(nowhere)", S::Used},
                            {"1", "(9.50, -9.00, 0.00)", S::Used}};
  gm->InitDoor();
  Frame();
  EXPECT_TRUE(Doors().empty()) << "only readable doors of known slots stand";
  ASSERT_EQ(pc->data.chuanSongData.size(), 5u);
  EXPECT_EQ(pc->data.chuanSongData[0].index, "old") << "a key no slot has is kept";
  EXPECT_EQ(pc->data.chuanSongData[4].index, "2");

  EXPECT_EQ(Slot(0)->deep->text(), "未解锁") << "an unknown state reads as locked";
  EXPECT_EQ(Rec("0").status, static_cast<S>(7)) << "and is kept";
  // The unknown state counts as locked, and -60 is past the slot's -50, so unlocking is offered.
  EXPECT_TRUE(Shown(Slot(0)->unLock));
  // No slot is UnUsed: 0 and 2 read as locked, and 1 is Used even though its position cannot be
  // read.
  EXPECT_FALSE(gm->SetBackDoor());

  EXPECT_EQ(Slot(1)->deep->text(), "位置错误");
  EXPECT_FALSE(Shown(Slot(1)->go));
  // Delete stays on offer, as it is the way to free a slot whose door cannot be reached.
  EXPECT_TRUE(Shown(Slot(1)->delete_));
  EXPECT_FALSE(Slot(1)->GoSpace());
  EXPECT_EQ(pc->data.chuanSongData[2].space, "(nowhere)");
  Slot(1)->Delete();
  EXPECT_EQ(pc->data.chuanSongData[2].status, S::UnUsed)
      << "the first record of a key is the slot's";
  EXPECT_EQ(pc->data.chuanSongData[3].status, S::Used);

  // Only now is the unknown state overwritten, by a normal purchase for 10 gold.
  Slot(0)->UnLock();
  EXPECT_EQ(Rec("0").status, S::UnUsed);
  EXPECT_EQ(pc->data.goldCoin, 0);
  dr::Log::StopCapture();
}

}  // namespace
