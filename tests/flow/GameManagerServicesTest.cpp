// The other game services: pausing the game clock, the door slots, the
// return trip, dropping bombs, the way back to the title and the help chat.
#include <chrono>
#include <optional>

#include "GameManagerFixture.h"
#include "common/SceneContext.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/LoadScenes.h"

namespace {

using namespace std::chrono_literals;

// Adds the bomb templates to the shared fixture. Templates are registered by name outside the
// scene, so TearDown takes both out again before the base class cleans up. It does so for tests
// that never called RegisterBombs too.
class GameManagerServicesTest : public GameManagerFixture {
 protected:
  /// Stand-ins for the two bomb kinds: gone 5 s of game time after they land.
  void RegisterBombs() {
    for (const char* name : {"Bomb_1", "Bomb_2"})
      dr::Template::Register(name, [](dr::GameObject& root) { dr::Object::Destroy(&root, 5); });
  }
  void TearDown() override {
    dr::Template::Unregister("Bomb_1");
    dr::Template::Unregister("Bomb_2");
    GameManagerFixture::TearDown();
  }
};

/// A door slot that records what the manager asks of it.
class FakeDoorSlot : public DoorSlot {
 public:
  // Left empty, it makes Record() return null, which is how a slot without a record looks to the
  // manager.
  std::optional<ChuanSongData> record;
  // Owned by the test and shared by its slots, so one list shows the order of calls across them.
  // It must be set before Init or SetSpace runs, as both write through it.
  std::vector<std::string>* calls = nullptr;
  std::optional<dr::Vector3> placed;

  const ChuanSongData* Record() const override { return record ? &*record : nullptr; }
  void Init() override { calls->push_back("Init " + gameObject()->name); }
  void SetSpace(dr::Vector3 p) override {
    placed = p;
    calls->push_back("SetSpace " + gameObject()->name);
  }
};

TEST_F(GameManagerServicesTest, PauseStopsEverythingOnGameTimeUntilResumed) {
  BuildScene();
  RegisterBombs();
  dr::Ref<dr::GameObject> bomb = gm->SetBoom1();
  ASSERT_TRUE(bomb);
  Place({31, 4});
  gm->PauseGame();
  EXPECT_EQ(dr::Time::timeScale(), 0);
  const float time = dr::Time::time();
  // Longer than the bomb's 5 s wait: if that wait ran on real time, the bomb would be gone by the
  // check below.
  Seconds(8);
  EXPECT_EQ(dr::Time::time(), time);
  EXPECT_EQ(Pos(), dr::Vector2(31, 4)) << "no physics while paused";
  EXPECT_TRUE(bomb) << "its 5 s wait stands still";

  gm->ResumeGame();
  EXPECT_EQ(dr::Time::timeScale(), 1);
  // Game time stood still during the pause, so nearly the whole 5 s are still to run; the extra
  // 0.2 s covers the frame in which the bomb goes.
  Seconds(5.2f);
  EXPECT_FALSE(bomb);
  EXPECT_LT(Pos().y, 4) << "the vehicle falls again";
}

TEST_F(GameManagerServicesTest, AManagerTornDownWhilePausedLeavesTheClockRunning) {
  BuildScene();
  gm->PauseGame();
  dr::Object::Destroy(gm->gameObject());
  Frame();
  EXPECT_EQ(dr::Time::timeScale(), 1) << "the next scene must not start frozen";
  EXPECT_EQ(SceneContext::Active().game.Get(), nullptr);
}

TEST_F(GameManagerServicesTest, ABackDoorGoesIntoTheFirstUnusedSlotAtTheVehiclesCell) {
  BuildScene();
  using S = ChuanSongStatus;
  struct Case {
    const char* name;
    std::vector<std::optional<S>> slots;  // nullopt: a slot without a record
    int expected;                         // the slot that gets the door, -1 none
  };
  const Case cases[] = {
      {"no slots", {}, -1},
      {"none unused", {S::Used, S::UnLock, std::nullopt}, -1},
      {"two unused", {S::Used, S::UnUsed, S::UnUsed}, 1},
      {"recordless first", {std::nullopt, S::UnLock, S::UnUsed}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    std::vector<FakeDoorSlot*> slots;
    // The slots of the case before were destroyed at the end of the loop body, so their entries
    // must go before new ones are added.
    gm->chuanSongs.clear();
    for (size_t i = 0; i < c.slots.size(); ++i) {
      auto* slot = dr::GameObject::Create("Slot" + std::to_string(i))->AddComponent<FakeDoorSlot>();
      if (c.slots[i]) slot->record = ChuanSongData{std::to_string(i), "", *c.slots[i]};
      slot->calls = &calls;
      slots.push_back(slot);
      gm->chuanSongs.push_back(slot);
    }
    // The cell is found by rounding down, not towards zero: x 3.7 gives 3 and y -5.2 gives -6.
    // Cutting off the fraction would give -5, one cell too high.
    vehicle->transform()->SetPosition({3.7f, -5.2f, 0});
    EXPECT_EQ(gm->SetBackDoor(), c.expected >= 0) << c.name;
    if (c.expected < 0) {
      EXPECT_TRUE(calls.empty()) << c.name;
    } else {
      // Comparing the whole list also proves that no other slot was moved and that Init was not
      // called on the chosen one.
      EXPECT_EQ(calls, std::vector<std::string>{"SetSpace Slot" + std::to_string(c.expected)})
          << c.name;
      EXPECT_EQ(slots[c.expected]->placed, dr::Vector3(3, -6, 0)) << c.name;
    }
    for (FakeDoorSlot* slot : slots) dr::Object::DestroyImmediate(slot->gameObject());
  }
}

TEST_F(GameManagerServicesTest, InitDoorSetsUpEverySlotInOrderAndSkipsRemovedOnes) {
  BuildScene();
  std::vector<std::string> calls;
  for (const char* name : {"A", "B", "C"}) {
    auto* slot = dr::GameObject::Create(name)->AddComponent<FakeDoorSlot>();
    slot->calls = &calls;
    gm->chuanSongs.push_back(slot);
  }
  // The list keeps its entry for B after the object is gone, so it still holds three entries and
  // InitDoor has to notice the dead one.
  dr::Object::DestroyImmediate(gm->chuanSongs[1]->gameObject());
  gm->InitDoor();
  EXPECT_EQ(calls, (std::vector<std::string>{"Init A", "Init C"}));
  EXPECT_FALSE(gm->SetBackDoor()) << "slots without records are never used";
}

TEST_F(GameManagerServicesTest, DoorBackBringsAFallingVehicleToTheSurfaceAtRestBehindTheFade) {
  BuildScene();
  Place({30, -40});
  pc->rBody->SetVelocity({2, -15});
  gm->DoorBack();
  Frames(5);
  EXPECT_LT(Pos().y, -40) << "not before the screen is dark";
  const float z = vehicle->transform()->position().z;
  // The exact comparison holds because the trip sets x to this very constant. Waiting stops on the
  // frame of arrival, so the height and speed checks below see the vehicle before it can fall far.
  FramesUntil([this] { return Pos().x == GameManager::kReturnX; }, 60);
  EXPECT_EQ(Pos().x, 14.5f);
  EXPECT_NEAR(Pos().y, 1, 0.05f);
  EXPECT_EQ(vehicle->transform()->position().z, z);
  EXPECT_GT(Vel().y, -1) << "the fall's speed does not come along";
  const double life = pc->data.life;
  // Leaves time for the vehicle to settle and for the fade to finish; a fall speed of -15 carried
  // along would show up as lost life.
  Seconds(4);
  EXPECT_EQ(pc->data.life, life) << "no hard landing after the trip";
  EXPECT_FALSE(overlay->planeTo->activeSelf()) << "the fade ends by itself";
}

TEST_F(GameManagerServicesTest, BombsLandAtTheCentreOfTheVehiclesCell) {
  BuildWorld();
  BuildScene();
  RegisterBombs();
  struct Case {
    dr::Vector2 at;
    dr::Vector3 bomb;
  };
  // The bomb's place is each coordinate rounded down plus 0.5. For y -0.01 that is -1 + 0.5 =
  // -0.5, and a vehicle exactly on a cell edge, as at (20, 1), belongs to the cell that starts
  // there: (20.5, 1.5).
  const Case cases[] = {
      {{3.7f, -5.2f}, {3.5f, -5.5f, 0}},
      {{20, 1}, {20.5f, 1.5f, 0}},
      {{0.2f, -0.01f}, {0.5f, -0.5f, 0}},
      {{39.99f, -100.5f}, {39.5f, -100.5f, 0}},
  };
  for (const Case& c : cases) {
    for (int kind = 1; kind <= 2; ++kind) {
      vehicle->transform()->SetPosition({c.at.x, c.at.y, 0});
      dr::GameObject* bomb = kind == 1 ? gm->SetBoom1() : gm->SetBoom2();
      ASSERT_NE(bomb, nullptr);
      EXPECT_EQ(bomb->name, kind == 1 ? "Bomb_1" : "Bomb_2");
      EXPECT_EQ(bomb->transform()->position(), c.bomb) << c.at.x << ", " << c.at.y;
      dr::Object::DestroyImmediate(bomb);
    }
  }
}

TEST_F(GameManagerServicesTest, AMissingBombTemplateDropsNothing) {
  BuildScene();
  RegisterBombs();
  // Only the second kind loses its template, so the first must still drop.
  gm->boom2Prb = dr::Template("NoSuchBomb");
  EXPECT_EQ(gm->SetBoom2(), nullptr);
  EXPECT_NE(gm->SetBoom1(), nullptr);
}

// Registers a title scene that holds nothing but a marker object, so finding the marker means that
// the scene was really loaded and not merely asked for.
class GameManagerBackIndexTest : public GameManagerServicesTest {
 protected:
  void SetUp() override {
    GameManagerServicesTest::SetUp();
    LoadScenes::RegisterTemplate();
    dr::SceneManager::Register("LoginScene",
                               [](dr::Scene&) { dr::GameObject::Create("TitleMarker"); });
  }
  /// Frames until the title scene is up; false if it never comes.
  bool RunToTitle() {
    // The limit turns a load that never ends into a failed test instead of a hang. MenuTest counts
    // 102 frames for the same trip, so 300 leaves ample room.
    for (int i = 0; i < 300; ++i) {
      if (dr::GameObject::Find("TitleMarker")) return true;
      Frame();
    }
    return false;
  }
};

TEST_F(GameManagerBackIndexTest, LoadsTheTitleThroughTheOverlay) {
  BuildScene();
  ASSERT_TRUE(gm->BackIndex());
  LoadScenes* loading = LoadScenes::Current();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(gm->BackIndex()) << "one load at a time";
  // Well short of the whole load, so the overlay must be counting while the game scene is still
  // the active one.
  Frames(30);
  EXPECT_GT(loading->displayed(), 0) << "the overlay counts up before the switch";
  EXPECT_EQ(dr::GameObject::Find("TitleMarker"), nullptr);
  ASSERT_TRUE(RunToTitle());
  EXPECT_EQ(dr::SceneManager::GetActiveScene().name(), "LoginScene");
  EXPECT_EQ(SceneContext::Active().game.Get(), nullptr);
}

TEST_F(GameManagerBackIndexTest, FromAPausedGameTheTitleStartsWithTheClockRunning) {
  BuildScene();
  // The time scale is 0 from here on, so the title is reached only if the overlay's count does not
  // depend on game time.
  gm->PauseGame();
  ASSERT_TRUE(gm->BackIndex());
  ASSERT_TRUE(RunToTitle());
  EXPECT_EQ(dr::Time::timeScale(), 1);
}

TEST_F(GameManagerBackIndexTest, WithoutAnOverlayTemplateNothingLoads) {
  BuildScene();
  gm->loadScenePrb = dr::Template("NoSuchOverlay");
  EXPECT_FALSE(gm->BackIndex());
  // More frames than a complete load takes, so a load started in spite of the false result would
  // have shown the title by now.
  Frames(200);
  EXPECT_EQ(dr::GameObject::Find("TitleMarker"), nullptr);
  EXPECT_NE(SceneContext::Active().game.Get(), nullptr);
}

TEST_F(GameManagerServicesTest, TheHelpChatGreetsOnlyAGameThatWasNeverSaved) {
  BuildScene();
  EXPECT_TRUE(widgets.chat->activeSelf()) << "no record file yet";
  ASSERT_TRUE(Click("CloseChat"));
  EXPECT_FALSE(widgets.chat->activeSelf());

  pc->SaveData();
  // The save is finished on a worker thread. Without this wait the new manager below could look
  // for the record file before it is there.
  Loom::WaitForWorkers();
  // Manager and HUD are removed at once, so that BuildServices starts from nothing and the chat's
  // state comes from the saved record, not from the click that closed it above.
  dr::Object::DestroyImmediate(gm->gameObject());
  dr::Object::DestroyImmediate(hud);
  BuildServices();
  EXPECT_FALSE(widgets.chat->activeSelf()) << "a saved game starts without it";
}

}  // namespace
