// The player record: load and apply at start, save on focus loss, unreadable
// files, the visuals of the equipped components and the dump keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/SceneContext.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Animator.h"
#include "vehicle/CarCompHead.h"
#include "vehicle/VehicleFixture.h"

namespace {

// Tests of the record file on the plain floor. Nothing is spawned in the set-up, because most
// tests must first put a file in place for the vehicle to read.
class RecordTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    Floor();
  }
  std::string FilePath() const { return JsonUtil::instance().JsonPath("Player_data"); }
  // A failed ASSERT leaves only this helper; the calling test runs on.
  void WriteRecord(const std::string& text) {
    ASSERT_TRUE(dr::FileSystem::WriteTextAtomic(FilePath(), text));
  }
  void WriteRecord(const PlayerData& d) { WriteRecord(dr::ToJson(d)); }
  // A missing file gives a JSON null, so looking up a field yields null and the comparison fails
  // cleanly instead of throwing.
  nlohmann::json Saved() const {
    auto text = dr::FileSystem::ReadText(FilePath());
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  // The save is written by a worker. Without the wait a test could read the file before it is
  // complete.
  void LoseFocus() {
    dr::Engine::Get().BroadcastFocus(false);
    Loom::WaitForWorkers();
  }
  /// The sprite shown by a mount point's visual.
  std::string VisualOf(dr::GameObject* mount) {
    if (mount->transform()->childCount() == 0) return "";
    dr::GameObject* visual = mount->transform()->GetChild(0)->gameObject();
    auto* r = visual->GetComponentInChildren<dr::SpriteRenderer>(true);
    return r && r->sprite ? r->sprite->name : "";
  }
  bool Logged(const std::string& line) { return dr::Log::Captured(line); }
};

TEST_F(RecordTest, ANewGameStartsAtTheSurfaceWithTheStartingVisuals) {
  Spawn();
  EXPECT_TRUE(Logged("文件不存在"));
  EXPECT_EQ(vehicle->transform()->position(), (dr::Vector3{20, 1, 0}));
  EXPECT_EQ(pc->data.version, 2);
  EXPECT_EQ(pc->data.PlayerCarComp.size(), 5u);
  EXPECT_EQ(VisualOf(pc->Fly), "comp_fly_6");
  EXPECT_EQ(VisualOf(pc->Tail), "comp_tail_18");
  EXPECT_EQ(VisualOf(pc->Body), "comp_body_1");
  EXPECT_EQ(VisualOf(pc->Head), "comp_head_13");
  EXPECT_EQ(VisualOf(pc->Foot), "comp_foot_9");
  EXPECT_EQ(pc->rBody->bodyType(), dr::RigidbodyType2D::Dynamic);
}

TEST_F(RecordTest, TheBodyStaysInertUntilTheOpeningFadeEnds) {
  Spawn(false);
  // Half a second is ample for gravity to move a dynamic body, so the unchanged position shows
  // that the body is really held.
  Seconds(0.5f);
  EXPECT_EQ(pc->rBody->bodyType(), dr::RigidbodyType2D::Kinematic);
  EXPECT_EQ(Pos(), (dr::Vector2{20, 1}));
  Release();
  Seconds(0.5f);
  EXPECT_LT(Pos().y, 1);
}

TEST_F(RecordTest, ASavedRecordIsRestored) {
  PlayerData saved;
  saved.space = "(5.50, -3.00, 0.00)";
  saved.coin = 1234;
  saved.ores = {{2, 4}};
  // Both heads, 13 and 14, are in the list; this id picks which one is mounted.
  saved.headCompId = 14;
  saved.carComp = {{13, "head_basic", 1}, {6, "fly_propeller", 1}, {18, "tail_tank_small", 1},
                   {1, "body_basic", 1},  {9, "foot_tire", 1},     {14, "head_alloy", 2}};
  WriteRecord(saved);
  // The fade is held so the body cannot fall before the exact position check.
  Spawn(false);
  EXPECT_EQ(Pos(), (dr::Vector2{5.5f, -3}));
  EXPECT_EQ(pc->data.coin, 1234);
  EXPECT_EQ(pc->data.ores.size(), 1u);
  EXPECT_EQ(pc->data.version, 2);
  EXPECT_EQ(VisualOf(pc->Head), "comp_head_14");
}

TEST_F(RecordTest, FocusLossSavesThePositionOfThatMoment) {
  Spawn();
  // No frame runs between moving the body and losing focus, so the saved text must come from the
  // body's position at that moment.
  Place({12.25f, 3});
  LoseFocus();
  EXPECT_EQ(Saved()["space"], "(12.25, 3.00, 0.00)");
  EXPECT_EQ(Saved()["version"], 2);
  Place({30, 2.5f});
  LoseFocus();
  EXPECT_EQ(Saved()["space"], "(30.00, 2.50, 0.00)");
  EXPECT_TRUE(Logged("保存成功"));
}

TEST_F(RecordTest, TheFileHoldsTheRecordAsItWasWhenSaved) {
  Spawn();
  pc->data.coin = 777;
  // SaveData must take its own copy before it returns; otherwise the worker could write the 1 set
  // on the next line.
  pc->SaveData();
  pc->data.coin = 1;  // changed on the main loop while the worker writes
  Loom::WaitForWorkers();
  EXPECT_EQ(Saved()["coin"], 777);
  // Every stored field, in order, and nothing else.
  EXPECT_EQ(Saved().dump(), nlohmann::json::parse(dr::ToJson([&] {
                              PlayerData d = pc->data;
                              d.coin = 777;
                              return d;
                            }()))
                                .dump());
}

TEST_F(RecordTest, FocusLossBeforeTheRecordIsAppliedKeepsTheFile) {
  PlayerData saved;
  saved.coin = 4321;
  WriteRecord(saved);
  const std::string before = *dr::FileSystem::ReadText(FilePath());
  // Built by hand because Spawn would also apply the record, and the focus loss has to come before
  // that. A save at this point would replace the player's 4321 coins with the values of a fresh
  // record.
  vehicle = dr::GameObject::Create("Vehicle");
  pc = VehicleFactory::Build(*vehicle, tuning);
  dr::Engine::Get().BroadcastFocus(false);  // the app goes to the background at once
  Loom::WaitForWorkers();
  EXPECT_EQ(*dr::FileSystem::ReadText(FilePath()), before);
  Apply();
  EXPECT_EQ(pc->data.coin, 4321);
}

TEST_F(RecordTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOn) {
  WriteRecord("{\"version\": 2, \"coin\": \"lots\"");
  Spawn();
  const std::string aside = FilePath() + ".bad";
  ASSERT_TRUE(dr::FileSystem::IsFile(aside));
  EXPECT_EQ(*dr::FileSystem::ReadText(aside), "{\"version\": 2, \"coin\": \"lots\"");
  // The bad file is moved, not copied, so its name is free for the next save.
  EXPECT_FALSE(dr::FileSystem::IsFile(FilePath()));
  EXPECT_EQ(tips, (std::vector<std::string>{PlayerController::kUnreadableTip}));
  // A new record, prepared for play.
  EXPECT_EQ(pc->data.coin, 500);
  EXPECT_EQ(pc->data.PlayerCarComp.size(), 5u);
  EXPECT_EQ(pc->data.version, 2);
  EXPECT_EQ(VisualOf(pc->Head), "comp_head_13");
  // Saving writes the new record beside the kept copy.
  LoseFocus();
  EXPECT_EQ(Saved()["coin"], 500);
  EXPECT_EQ(*dr::FileSystem::ReadText(aside), "{\"version\": 2, \"coin\": \"lots\"");
}

// Every successful save is copied to the backup; when the record cannot be
// read the backup carries the game on, with a tip, and the unreadable file is
// still kept aside.
TEST_F(RecordTest, AnUnreadableRecordIsReplacedByItsBackup) {
  Spawn();
  pc->data.coin = 4321;
  pc->data.ores = {{3, 2}};
  Place({12.5f, 2});
  LoseFocus();
  const std::string backup = JsonUtil::instance().JsonPath("Player_data_backup");
  // One focus loss writes both files with the same text.
  EXPECT_EQ(dr::FileSystem::ReadText(backup), dr::FileSystem::ReadText(FilePath()));
  WriteRecord("{\"version\": 2, \"coin\": 9");  // torn by something outside the game
  // The temporary folder belongs to the fixture and outlives the restart, so the files carry over
  // while the scene and the recorded tips start afresh.
  Restart();
  Floor();
  Spawn();
  EXPECT_EQ(pc->data.coin, 4321);
  EXPECT_EQ(pc->data.ores.size(), 1u);
  EXPECT_NEAR(Pos().x, 12.5f, 0.01f);
  EXPECT_EQ(tips, (std::vector<std::string>{PlayerController::kRestoredTip}));
  EXPECT_EQ(*dr::FileSystem::ReadText(FilePath() + ".bad"), "{\"version\": 2, \"coin\": 9");
  LoseFocus();
  EXPECT_EQ(Saved()["coin"], 4321);

  // With the backup unreadable too, both are kept aside and a new game starts.
  WriteRecord("[");
  ASSERT_TRUE(dr::FileSystem::WriteTextAtomic(backup, "]"));
  Restart();
  Floor();
  Spawn();
  EXPECT_EQ(pc->data.coin, 500);
  EXPECT_EQ(tips, (std::vector<std::string>{PlayerController::kUnreadableTip}));
  EXPECT_EQ(dr::FileSystem::ReadText(backup + ".bad"), "]");
  // The name ending in ".bad" is still held by the first torn record, so the second gets a number
  // and the earlier copy is not overwritten.
  EXPECT_EQ(dr::FileSystem::ReadText(FilePath() + ".bad1"), "[");
}

// A save that fails (a full disk, a read-only folder) is told in a tip; the
// backup keeps the last good record, and the next save writes again.
TEST_F(RecordTest, AFailedSaveIsToldAndTheNextSaveWritesAgain) {
  Spawn();
  pc->data.coin = 600;
  LoseFocus();
  const std::string backup = JsonUtil::instance().JsonPath("Player_data_backup");
  const std::string good = *dr::FileSystem::ReadText(backup);
  // From here file writes fail on opening, until the fault is cleared below.
  dr::FileSystem::SetWriteFault({dr::WriteFault::Step::kOpen, 0, false});
  pc->data.coin = 700;
  LoseFocus();
  // The failure happens on the worker; this frame lets the main loop show the tip.
  Frame();
  dr::FileSystem::SetWriteFault({});
  EXPECT_EQ(tips, (std::vector<std::string>{PlayerController::kSaveFailedTip}));
  EXPECT_EQ(Saved()["coin"], 600);
  EXPECT_EQ(*dr::FileSystem::ReadText(backup), good);
  // The 700 coins were still in memory, so the next save brings the file up to date without any
  // special retry.
  LoseFocus();
  Frame();
  EXPECT_EQ(Saved()["coin"], 700);
  EXPECT_EQ(tips.size(), 1u) << "a save that works says nothing";
}

TEST_F(RecordTest, ARecordOfADeadVehicleExplodesWhenApplied) {
  // The threshold is 0.01 in single precision (0.0099999997...); a wreck with
  // a sliver of life counts as destroyed.
  for (double life : {0.0, 0.005, 0.0099999997}) {
    SCOPED_TRACE(life);
    PlayerData saved;
    saved.life = life;
    WriteRecord(saved);
    auto* panel = dr::GameObject::Create("Panel");
    panel->SetActive(false);
    vehicle = dr::GameObject::Create("Vehicle");
    pc = VehicleFactory::Build(*vehicle, tuning);
    // The panel has to be set between building and applying, since applying a dead record starts
    // the explosion. Spawn leaves no room for that.
    pc->gameOverPlane = panel;
    Apply();
    EXPECT_FALSE(pc->Body->activeSelf());
    EXPECT_TRUE(pc->gameOverSpriteRenderer->enabled());
    EXPECT_EQ(pc->data.life, 0);
    Seconds(1);
    EXPECT_TRUE(panel->activeSelf());
    // Restart reaches this class's SetUp through the virtual call, so the next value also gets a
    // floor. The old record stays in the folder until it is overwritten.
    Restart();
  }
  // The double 0.01 is just above the threshold: the vehicle lives.
  PlayerData saved;
  saved.life = 0.01;
  WriteRecord(saved);
  Spawn(false);
  EXPECT_TRUE(pc->Body->activeSelf());
}

TEST_F(RecordTest, ASecondRunContinuesWhereTheFirstStopped) {
  Spawn();
  pc->data.ores = {{3, 2}};
  pc->data.maxDeep = -6;
  Place({8.5f, 2});
  LoseFocus();
  // Copied now because the engine reset destroys the vehicle and pc with it.
  const PlayerData first = pc->data;
  dr::Engine::Get().Reset();
  // The qualified call runs the base set-up alone, which is why the floor is laid separately.
  VehicleFixture::SetUp();  // same data folder
  Floor();
  Spawn(false);
  EXPECT_EQ(Pos(), (dr::Vector2{8.5f, 2}));
  EXPECT_EQ(pc->data.maxDeep, -6);
  ASSERT_EQ(pc->data.ores.size(), 1u);
  EXPECT_EQ(pc->data.ores[0].num, 2);
  EXPECT_EQ(dr::ToJson(pc->data), dr::ToJson(first));
}

TEST_F(RecordTest, ChangedEquipmentSwapsTheVisual) {
  Spawn();
  // A reference that turns false once its object is destroyed. It shows that the old visual is
  // gone, not just hidden behind the new one.
  dr::Ref<dr::GameObject> old(pc->Head->transform()->GetChild(0)->gameObject());
  pc->data.headCompId = 16;
  pc->data.carComp.push_back({16, "head_diamond", 1});
  pc->Init(false);
  EXPECT_EQ(VisualOf(pc->Head), "comp_head_16");
  // The old visual is fully removed only after a frame, so the child count is checked after this.
  Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(pc->Head->transform()->childCount(), 1);
  EXPECT_EQ(vehicle->transform()->position().x, Pos().x) << "Init(false) keeps the position";
}

TEST_F(RecordTest, DumpKeysShowTheRecordAndTheVehicle) {
  Spawn();
  Place({11, 2});
  const auto dump = dr::StateDump::Build();
  ASSERT_TRUE(dump.contains("player"));
  EXPECT_EQ(dump["player"]["space"], "(11.00, 2.00, 0.00)");
  EXPECT_EQ(dump["player"].size(), 28u);
  const auto& v = dump["vehicle"];
  EXPECT_FLOAT_EQ(v["x"].get<float>(), 11);
  EXPECT_EQ(v["IsFly"], false);
  EXPECT_EQ(v["bodyType"], "Dynamic");
  EXPECT_EQ(v["workDir"], nlohmann::ordered_json::parse("[1.0, 0.0]"));
}

}  // namespace

namespace {
TEST_F(RecordTest, TheSceneForgetsItsVehicleWhenItGoes) {
  EXPECT_EQ(SceneContext::Active().vehicle.Get(), nullptr) << "no vehicle, no stand-in";
  Spawn(false);
  EXPECT_EQ(SceneContext::Active().vehicle.Get(), pc);
  dr::Object::DestroyImmediate(vehicle);
  EXPECT_EQ(SceneContext::Active().vehicle.Get(), nullptr);
  EXPECT_FALSE(dr::StateDump::Build().contains("vehicle")) << "the dump keys go with the vehicle";
}
}  // namespace

namespace {

// Numbers far outside what a game can reach (an edited or damaged file) are
// brought into range when the record is applied, before the fuel tick and
// the damage labels turn them into ints.
TEST_F(RecordTest, OutOfRangeNumbersAreBroughtIntoRangeWhenTheRecordIsApplied) {
  struct Case {
    const char* text;
    const char* field;
    double expected;
  };
  const Case cases[] = {
      {R"({"version":2,"oli":-3e8})", "oli", -3e8},
      {R"({"version":2,"oli":-1e308})", "oli", -1e9},
      {R"({"version":2,"oli":1e308})", "oli", 1e9},
      {R"({"version":2,"life":1e300})", "life", 1e9},
      {R"({"version":2,"life":-50})", "life", 0},
      {R"({"version":2,"hartLife":-1156})", "hartLife", 0},
      {R"({"version":2,"atk":-1e200})", "atk", -1e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    WriteRecord(c.text);
    Spawn();
    Seconds(0.5f);  // fuel ticks: a fuel debt is charged to life
    const nlohmann::json record = nlohmann::json::parse(pc->RecordText());
    if (std::string(c.field) != "life") {
      EXPECT_NEAR(record[c.field].get<double>(), c.expected, 1);
    } else {
      EXPECT_LE(record["life"].get<double>(), c.expected);
      EXPECT_GE(record["life"].get<double>(), 0);
    }
  }
}

}  // namespace
