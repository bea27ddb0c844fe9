// Saves without a focus loss: every completed transaction is on disk when the
// game is killed right after it, and the world's digging at the next period.
#include <cstdio>
#include <functional>

#include "GameRun.h"

namespace {

using e2e::json;

class SaveE2ETest : public e2e::GameRun {
 protected:
  /// The fields a transaction changes: what a kill must never lose.
  static json Transactional(const json& record) {
    json out = json::object();
    for (const char* k :
         {"coin", "goldCoin", "life", "oli", "hartLife", "ores", "carComp", "sps", "chuanSongData",
          "headCompId", "flyCompId", "tailCompId", "bodyCompId", "footCompId", "activeTaskIndex"})
      if (record.contains(k)) out[k] = record[k];
    return out;
  }
  std::string Log() const { return dr::test::ReadFile(Data() + "/deeprig.log"); }
};

// A rich upgraded rig standing at the base, damaged and short of fuel, with
// ore in the hold, gold for the store and a door slot it is deep enough for.
constexpr const char* kRecord =
    R"j({"version":2,"life":50,"oli":30.5,"coin":5000,"goldCoin":500,"maxDeep":-60,
        "ores":[{"id":1,"num":3},{"id":2,"num":4}],"sps":[{"id":1,"num":2},{"id":4,"num":1}],
        "space":"(20.50, 1.00, 0.00)"})j";

TEST_F(SaveE2ETest, EveryCompletedTransactionIsOnDiskWhenTheGameIsKilledRightAfter) {
  struct Case {
    const char* reason;   ///< the save reason the log must show
    const char* play;     ///< after Continue
    const char* changed;  ///< a field the transaction changes
  };
  const Case cases[] = {
      {"Sale", "warp 14.5 0.45\nwait 0.3\nclick OpenSale\nframes 1\nclick SellAll\n", "coin"},
      {"Repair", "warp 11.5 0.45\nwait 0.3\nclick OpenService\nframes 1\nclick Repair\n", "life"},
      {"Refuel", "warp 11.5 0.45\nwait 0.3\nclick OpenService\nframes 1\nclick Refuel\n", "oli"},
      {"Purchase",
       "warp 8.5 0.45\nwait 0.3\nclick OpenStore\nframes 1\nclick Item_2/Buy\nframes 1\n"
       "click Yes\n",
       "sps"},
      {"Unlock",
       "warp 5.5 0.45\nwait 0.3\nclick OpenWorkshop\nframes 2\nclick Card_head_alloy/UnLock\n",
       "carComp"},
      {"Upgrade",
       "warp 5.5 0.45\nwait 0.3\nclick OpenWorkshop\nframes 2\nclick Card_head_alloy/UnLock\n"
       "frames 2\nclick Card_head_alloy/Up\nframes 1\nclick Yes\n",
       "carComp"},
      {"Equip",
       "warp 5.5 0.45\nwait 0.3\nclick OpenWorkshop\nframes 2\nclick Card_head_alloy/UnLock\n"
       "frames 2\nclick Card_head_alloy/Use\n",
       "headCompId"},
      {"ThrowAway",
       "click OpenEquip\nframes 1\nclick Ore_2\nframes 1\nclick Lost\nframes 1\n"
       "click ConfirmLost\n",
       "ores"},
      {"ItemUsed", "click OpenItems\nframes 1\nclick Sp_4/Toggle\nclick Sp_4/Use\n", "sps"},
      {"DoorUnlock", "click OpenDoors\nframes 1\nclick Door_0/UnLock\n", "chuanSongData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::filesystem::remove_all(Data());
    std::filesystem::remove_all(Out());
    std::filesystem::create_directories(Out());
    WriteSave("Player_data", kRecord);
    const std::string script =
        dir.Write("play.txt", std::string("frames 1\nclick Continue\nframes 103\nwait 4\n") +
                                  c.play + "frames 1\ndump " + Out() + "/after.json\nkill\n");
    auto r = Run(script, Quick());
    EXPECT_EQ(r.status, -1) << "not killed: " << r.err;
    json after = Dump("after.json");
    json saved = ReadSave("Player_data");
    EXPECT_NE(saved[c.changed], json::parse(kRecord).value(c.changed, json()))
        << "the transaction did not happen";
    EXPECT_EQ(Transactional(saved), Transactional(after["player"]));
    EXPECT_NE(Log().find(std::string("save ") + c.reason), std::string::npos);
  }
}

}  // namespace

namespace {

// The trips and the door and task transactions: a kill right after each finds
// it in the save. Door slot 0 holds a door 25 rows down (or is free, for the
// door item); the rig stands at the base or beside that door.
TEST_F(SaveE2ETest, EveryDoorTripAndTaskHandInIsOnDiskWhenTheGameIsKilledRightAfter) {
  const auto record = [](const char* space, int slotStatus, const char* sps) {
    return std::string(R"j({"version":2,"coin":500,"goldCoin":50,"maxDeep":-60,"space":")j") +
           space + R"j(","sps":)j" + sps +
           R"j(,"chuanSongData":[{"index":"0","space":"(20.50, -25.00, 0.00)","status":)j" +
           std::to_string(slotStatus) + "}]}";
  };
  constexpr const char* kBase = "(20.50, 1.00, 0.00)";
  constexpr const char* kDeep = "(20.50, -24.50, 0.00)";
  constexpr int kUsed = 0, kFree = 1;
  struct Case {
    const char* reason;  ///< the save reason the log must show
    std::string record;
    const char* play;     ///< after Continue
    const char* changed;  ///< a field the transaction changes ("space": where the rig is)
  };
  const Case cases[] = {
      {"DoorPlaced", record(kDeep, kFree, R"([{"id":1,"num":1}])"),
       "click OpenItems\nframes 1\nclick Sp_1/Toggle\nclick Sp_1/Use\nframes 2\n", "chuanSongData"},
      {"DoorDeleted", record(kBase, kUsed, "[]"),
       "click OpenDoors\nframes 1\nclick Door_0/Delete\n", "chuanSongData"},
      {"DoorTravel", record(kBase, kUsed, "[]"),
       "click OpenDoors\nframes 1\nclick Door_0/Go\nwait 1\n", "space"},
      {"ReturnTrip", record(kDeep, kUsed, R"([{"id":6,"num":1}])"),
       "click OpenItems\nframes 1\nclick Sp_6/Toggle\nclick Sp_6/Use\nwait 4\n", "space"},
      {"TaskHandIn", record(kBase, kUsed, "[]"), "click OpenTasks\nframes 1\nclick Submit\n",
       "activeTaskIndex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::filesystem::remove_all(Data());
    std::filesystem::remove_all(Out());
    std::filesystem::create_directories(Out());
    WriteSave("Player_data", c.record);
    const std::string script =
        dir.Write("play.txt", "frames 1\nclick Continue\nframes 103\nwait 4\ndump " + Out() +
                                  "/before.json\n" + c.play + "frames 1\ndump " + Out() +
                                  "/after.json\nkill\n");
    auto r = Run(script, Quick());
    EXPECT_EQ(r.status, -1) << "not killed: " << r.err;
    const json after = Dump("after.json");
    const json saved = ReadSave("Player_data");
    const json before = Dump("before.json")["player"];
    EXPECT_NE(saved[c.changed], before[c.changed]) << "the transaction did not happen";
    EXPECT_EQ(Transactional(saved), Transactional(after["player"]));
    if (std::string(c.changed) == "space") {
      // Where the trip took it, as the position text holds it.
      float x = 0, y = 0;
      ASSERT_EQ(std::sscanf(saved["space"].get<std::string>().c_str(), "(%f, %f", &x, &y), 2);
      EXPECT_NEAR(x, after["vehicle"]["x"].get<double>(), 0.6);
      EXPECT_NEAR(y, after["vehicle"]["y"].get<double>(), 0.6);
    }
    EXPECT_NE(Log().find(std::string("save ") + c.reason), std::string::npos);
  }
}

}  // namespace

namespace {

// Under a file-size limit (ulimit -f) a band file is too large to write: the
// game goes on, tells the player, and writes again later instead of dying by
// SIGXFSZ.
TEST_F(SaveE2ETest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
  WriteSave("Player_data", kRecord);
  const std::string script = dir.Write("play.txt",
                                       "frames 1\nclick Continue\nframes 103\nwait 4\nkey down S\n"
                                       "key down Space\nwait 3\nfocus lost\nwait 1\ndump " +
                                           Out() + "/after.json\nquit\n");
  std::string command = "ulimit -f 16 && exec '" + dr::test::GameBinary() + "'";
  for (const std::string& a :
       std::vector<std::string>{"--headless", "--data-dir", Data(), "--seed", "7", "--script",
                                script, "--size", "320x180", "--frame-time", "0.05"})
    command += " '" + a + "'";
  auto r = dr::test::RunProcess("/bin/sh", {"-c", command});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(Strings(Dump("after.json")["tips"]),
              ::testing::Contains("游戏未能保存，下次保存时将再试"));
  EXPECT_EQ(ReadSave("Player_data")["version"], 2) << "the record itself fits and is written";
}

}  // namespace

namespace {

// The plain reset of a wreck is one event: killed right after it, the game
// comes back with the wreck reset at the base, no game-over panel and no
// second charge, until it is repaired.
TEST_F(SaveE2ETest, AWreckResetStaysResetAcrossAReload) {
  WriteSave("Player_data", R"j({"version":2,"life":0,"oli":50,"coin":500,"hartLife":0,
                               "ores":[{"id":1,"num":2}],"space":"(30.50, 1.00, 0.00)"})j");
  const std::string start = "frames 1\nclick Continue\nframes 103\nwait 4\n";
  auto r = Run(dir.Write("reset.txt", start + "click Reset\nframes 2\nkill\n"), Quick());
  EXPECT_EQ(r.status, -1) << r.err;
  json saved = ReadSave("Player_data");
  EXPECT_EQ(saved["life"], 0);
  EXPECT_EQ(saved["coin"], 500 - 2000) << "the base rebuilt for 20 energy a point";
  EXPECT_TRUE(saved["ores"].empty());
  EXPECT_EQ(saved["wreckReset"], true);

  r = Run(dir.Write("again.txt", start + "dump " + Out() + "/again.json\nquit\n"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json again = Dump("again.json");
  EXPECT_THAT(Strings(again["buttons"]), ::testing::Not(::testing::Contains("Reset")))
      << "no game-over panel for a wreck already reset";
  EXPECT_THAT(Strings(again["buttons"]), ::testing::Contains("OpenService"))
      << "the repair is offered where the wreck stands";
  EXPECT_EQ(again["player"]["coin"], -1500) << "nothing charged twice";
  EXPECT_NEAR(again["vehicle"]["x"].get<double>(), 20, 0.1);

  // Repaired, the rig is a rig again: a later wreck gets its panel.
  r = Run(dir.Write("repair.txt", start + "click OpenService\nframes 1\nclick Repair\nframes 1\n"
                                          "kill\n"),
          Quick());
  EXPECT_EQ(r.status, -1) << r.err;
  saved = ReadSave("Player_data");
  EXPECT_GT(saved["life"].get<double>(), 0);
  EXPECT_EQ(saved["wreckReset"], false);
}

}  // namespace
