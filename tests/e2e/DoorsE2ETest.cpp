// The teleport doors and the special items played through the real binary
// over a prepared save: a shaft dug to -25, a record with gold coins, every
// special item and a past dive deep enough for the first door slot.
#include <cmath>
#include <string>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;

// Prepares saves for the teleport doors and special items, then reads back what the game shows and
// stores. A test writes its records before Run(), because the game loads them at its start; the
// script then plays and writes named dumps, which the checks read in the order of play. ReadSave()
// comes last and shows what the record holds once the game has ended. Dumps and saves are compared
// separately, as the screen may correct a value that the record has to keep.
class DoorsE2ETest : public e2e::GameRun {
 protected:
  /// Bands 1 to 3 of plain ground with column 20 dug from the surface down
  /// to row 24 (cell y = -25).
  void WriteShaft() const {
    // A band is ten rows of 40 cells, stored row by row, so band 3 holds rows 20 to 29. The last
    // dug cell is k = 180 there: row 20 + 180 / 40 = 24, column 180 % 40 = 20. Row r is the cell y
    // = -(r + 1), hence -25. Life 0 marks a cell as open; the other cells keep 100.
    for (int band = 1; band <= 3; ++band) {
      json cells = json::array();
      for (int k = 0; k < 400; ++k) {
        const int row = (band - 1) * 10 + k / 40, x = k % 40;
        const bool dug = x == 20 && row <= 24;
        cells.push_back(
            {{"oreId", 0}, {"angle", 0}, {"blocType", 0}, {"life", dug ? 0 : 100}, {"maxLife", 0}});
      }
      WriteSave("Maps_mapto" + std::to_string(band),
                json{{"groupIndex", band}, {"name", ""}, {"tileItems", cells}}.dump());
    }
    // One unit of each id, so that an empty list at the end proves that none of the six was left
    // over.
    json sps = json::array();
    for (int id = 1; id <= 6; ++id) sps.push_back({{"id", id}, {"num", 1}});
    WriteSave("Player_data", json{{"version", 2},
                                  {"space", "(20.50, 1.00, 0.00)"},
                                  {"maxDeep", -60},
                                  // Under the full 120 and 150: both refills have work.
                                  {"life", 110},
                                  {"oli", 100},
                                  {"goldCoin", 25},
                                  {"sps", sps}}
                                 .dump());
  }
  // The result points into the dump passed in, so that dump must outlive it; a temporary would
  // leave it dangling. An index with no slot gives nullptr, which has to be ruled out before the
  // result is dereferenced.
  static const json* Slot(const json& dump, const std::string& index) {
    for (const json& d : dump["doors"])
      if (d["index"] == index) return &d;
    return nullptr;
  }
};

TEST_F(DoorsE2ETest, ADoorPlacedDeepTakesTheRigHomeAndBackAndEveryItemIsUsedOnce) {
  WriteShaft();
  auto run = Run(Script("door_trip.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectReplays();  // its recording plays again to the same state

  const json bottom = Dump("bottom.json");
  // The cell y = -25 spans -25 to -24, so a rig below -24 is inside the last dug cell. Without
  // this the door would be placed elsewhere and the later positions would mean nothing.
  ASSERT_LT(bottom["vehicle"]["y"].get<double>(), -24) << "the rig rests at the shaft's bottom";

  const json placed = Dump("placed.json");
  ASSERT_NE(Slot(placed, "0"), nullptr);
  EXPECT_EQ((*Slot(placed, "0"))["status"], "Used");
  // The door keeps the lower edge of its cell, -25, while the rig arrives at the cell's middle,
  // -24.5.
  EXPECT_EQ((*Slot(placed, "0"))["space"], "(20.50, -25.00, 0.00)");
  EXPECT_EQ((*Slot(placed, "0"))["deepText"], "深度：-25");
  EXPECT_EQ(placed["player"]["goldCoin"], 15) << "the slot cost 10 of the 25";
  EXPECT_THAT(Strings(placed["tips"]), Contains("已安置传送门"));
  EXPECT_THAT(Strings(placed["buttons"]), Contains("DoorBack")) << "the rig stands at its door";
  EXPECT_TRUE(placed["points"].contains("Door_0"));

  const json home = Dump("home.json");
  EXPECT_NEAR(home["vehicle"]["x"].get<double>(), 14.5, 0.1);
  EXPECT_GT(home["vehicle"]["y"].get<double>(), 0);
  EXPECT_THAT(Strings(home["buttons"]), Not(Contains("DoorBack")));

  // Two dumps catch the arrival: first the rig is already in the door's cell but held as a static
  // body, so its place is exact to 0.01; then it is dynamic again and may settle, which the wider
  // 0.2 allows for.
  const json dark = Dump("dark.json");
  EXPECT_EQ(dark["vehicle"]["bodyType"], "Static");
  EXPECT_NEAR(dark["vehicle"]["x"].get<double>(), 20.5, 0.01);
  EXPECT_NEAR(dark["vehicle"]["y"].get<double>(), -24.5, 0.01);
  const json back = Dump("back.json");
  EXPECT_EQ(back["vehicle"]["bodyType"], "Dynamic");
  EXPECT_NEAR(back["vehicle"]["y"].get<double>(), -24.5, 0.2) << "it arrived in the door's cell";
  EXPECT_THAT(Strings(back["buttons"]), Contains("DoorBack"));

  const json bombs = Dump("bombs.json");
  EXPECT_EQ(bombs["bombs"].size(), 2u);

  const json refilled = Dump("refilled.json");
  EXPECT_GT(refilled["vehicle"]["y"].get<double>(), 0) << "the return item took it home";
  EXPECT_TRUE(refilled["player"]["sps"].empty()) << "each item was used once, the last unit";
  const json saved = ReadSave("Player_data");
  EXPECT_TRUE(saved["sps"].empty());
  // The record keeps the status as a number, where the dump gives the name of a known one. The
  // door is still in its slot after the trip there and back.
  EXPECT_EQ(saved["chuanSongData"][0]["status"], 0);
  EXPECT_EQ(saved["life"], refilled["player"]["life"]);
  EXPECT_GT(saved["life"].get<double>(), 100);
  // The record began with 100 fuel and the trip burns some, so more than 100 can only come from
  // the refill.
  EXPECT_GT(saved["oli"].get<double>(), 100);
}

TEST_F(DoorsE2ETest, ARecordTheSlotsBagAndTasksCannotUseIsShownSoundlyAndSavedWhole) {
  // Each door is broken in its own way: an index that no slot has, a place that is not a pair of
  // numbers, and a status outside the known ones.
  const json doors =
      json::array({{{"index", "gone"}, {"space", "(3.50, -9.00, 0.00)"}, {"status", 0}},
                   {{"index", "0"}, {"space", "(a, b)"}, {"status", 0}},
                   {{"index", "1"}, {"space", ""}, {"status", 9}}});
  const json sps = json::array({{{"id", 99}, {"num", 2}}, {{"id", 4}, {"num", 1}}});
  // Item 99 and task 57 lie outside what the game knows, next to item 4, which it can still show.
  WriteSave(
      "Player_data",
      json{{"version", 2}, {"chuanSongData", doors}, {"sps", sps}, {"activeTaskIndex", 57}}.dump());
  auto run = Run(Script("door_bad_record.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;

  const json shown = Dump("doors.json");
  ASSERT_NE(Slot(shown, "0"), nullptr);
  EXPECT_EQ((*Slot(shown, "0"))["deepText"], "位置错误");
  // An unknown status appears in the dump as its raw number, and the slot reads as locked.
  EXPECT_EQ((*Slot(shown, "1"))["status"], 9);
  EXPECT_EQ((*Slot(shown, "1"))["deepText"], "未解锁");
  EXPECT_THAT(Strings(shown["buttons"]), Contains("Delete")) << "the unreadable door can go";
  // None of the three records gives a place to travel to, so no slot may offer the trip.
  EXPECT_THAT(Strings(shown["buttons"]), Not(Contains("Go")));

  const json bag = Dump("bag.json");
  EXPECT_THAT(Strings(bag["buttons"]), Contains("Toggle"));
  EXPECT_EQ(bag["player"]["sps"], sps);

  const json task = Dump("task.json");
  // The shown task is held to the last of the chain, while the record keeps 57, as checked below.
  EXPECT_EQ(task["task"]["index"], task["task"]["count"].get<int>() - 1) << "the chain's end";

  const json saved = ReadSave("Player_data");
  // Whole entries are compared, in their order, so a door that was dropped, moved or tidied up on
  // saving fails here.
  EXPECT_EQ(saved["chuanSongData"][0], doors[0]);
  EXPECT_EQ(saved["chuanSongData"][1], doors[1]);
  EXPECT_EQ(saved["chuanSongData"][2], doors[2]);
  EXPECT_EQ(saved["sps"], sps);
  EXPECT_EQ(saved["activeTaskIndex"], 57);
}

}  // namespace
