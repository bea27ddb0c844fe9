// Streaming the world in bands: which bands are wanted, creation, row-by-row
// drawing, dropping to files and coming back from them.
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "WorldFixture.h"

namespace {

using StreamingTest = WorldFixture;

/// How many copies of band `b`'s file were kept aside as ".bad…".
int KeptAside(int b) {
  const std::string prefix = "Json_Maps_mapto" + std::to_string(b) + ".json.bad";
  int kept = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(JsonUtil::instance().persistentDataPath))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++kept;
  return kept;
}

TEST_F(StreamingTest, WantedBandsFollowTheWatchedHeight) {
  struct Case {
    float y;
    std::vector<int> bands;
    bool any;
  };
  const Case cases[] = {{1, {1}, true},         {9.9f, {1}, true},   {10, {}, false},
                        {-0.5f, {1, 2}, true},  {-10, {1, 2}, true}, {-10.5f, {1, 2, 3}, true},
                        {-35, {3, 4, 5}, true}, {0, {1}, true}};
  for (const Case& c : cases) {
    MoveTo(c.y);
    std::vector<int> wanted;
    EXPECT_EQ(map->WantedBands(wanted), c.any) << "y = " << c.y;
    EXPECT_EQ(wanted, c.bands) << "y = " << c.y;
  }
}

TEST_F(StreamingTest, ATallerViewKeepsABandMoreOnEitherSideForEachTenRowsOfReach) {
  struct Case {
    int reach;
    float y;
    std::vector<int> bands;
  };
  const Case cases[] = {{10, -35, {3, 4, 5}},       {11, -35, {2, 3, 4, 5, 6}},
                        {20, -35, {2, 3, 4, 5, 6}}, {21, -35, {1, 2, 3, 4, 5, 6, 7}},
                        {14, -0.5f, {1, 2, 3}},     {14, 1, {1, 2}}};
  for (const Case& c : cases) {
    map->lookReach = c.reach;
    MoveTo(c.y);
    std::vector<int> wanted;
    EXPECT_TRUE(map->WantedBands(wanted));
    EXPECT_EQ(wanted, c.bands) << "reach " << c.reach << ", y = " << c.y;
  }
}

TEST_F(StreamingTest, HighAboveTheSurfaceNothingIsBroughtInOrDropped) {
  auto* other = dr::GameObject::Create("Bomb");
  other->transform()->SetPosition({5, -200, 0});
  map->AddWatched(other);
  MoveTo(15);
  Steps(3);
  EXPECT_TRUE(map->LoadedMapItemAssets.empty());
}

TEST_F(StreamingTest, AddressingOfCellsToRecords) {
  MoveTo(-15);
  Steps(1);
  ASSERT_TRUE(map->LoadedMapItemAssets.count(1) && map->LoadedMapItemAssets.count(2));
  auto& band1 = map->LoadedMapItemAssets[1].tileItems;
  auto& band2 = map->LoadedMapItemAssets[2].tileItems;
  EXPECT_EQ(&map->GetTileData({7, -1, 0}), &band1[7]);
  EXPECT_EQ(&map->GetTileData({7, -10, 0}), &band1[367]);
  EXPECT_EQ(&map->GetTileData({7, -11, 0}), &band2[7]);
  EXPECT_EQ(&map->GetTileData({39, -20, 0}), &band2[399]);
  for (dr::Vector3Int bad : {dr::Vector3Int{0, 0, 0}, dr::Vector3Int{-1, -5, 0},
                             dr::Vector3Int{40, -5, 0}, dr::Vector3Int{3, -45, 0}})
    EXPECT_THROW(map->GetTileData(bad), MapLookupError) << bad.x << "," << bad.y;
}

TEST_F(StreamingTest, NewBandIsCreatedAndDrawnOneRowPerStep) {
  Steps(1);
  ASSERT_EQ(map->LoadedMapItemAssets.size(), 1u);
  const MapItemAssets& band = map->LoadedMapItemAssets[1];
  EXPECT_EQ(band.groupIndex, 1);
  ASSERT_EQ(band.tileItems.size(), 400u);
  EXPECT_TRUE(dr::Log::Captured("startRow: 0, row: 10"));
  EXPECT_TRUE(GroundPainted(5, -1));
  EXPECT_FALSE(GroundPainted(5, -2)) << "the second row waits for the next step";
  Steps(1);
  EXPECT_TRUE(GroundPainted(5, -2));
  Steps(8);
  EXPECT_TRUE(GroundPainted(5, -10));
  // Painting resolved the unset life of every full cell.
  for (const ItemAssets& r : band.tileItems) EXPECT_GT(r.life, 0);
}

TEST_F(StreamingTest, TopRowUnderTheSurfaceLayerIsNeverDrawn) {
  auto* land = dr::GameObject::Create("Land")->AddComponent<dr::TileLayer>();
  land->SetTile({3, -1}, &ground);
  map->Land = land;
  Steps(2);
  EXPECT_FALSE(GroundPainted(3, -1));
  EXPECT_TRUE(GroundPainted(4, -1));
  EXPECT_TRUE(GroundPainted(3, -2));
}

TEST_F(StreamingTest, DroppedBandIsWrittenInTheBandFormatAndReadBack) {
  MoveTo(-25);  // bands 2, 3, 4
  Settle();
  map->GetTileData({4, -21, 0}).life = 0;  // dig a cell of band 3
  MoveTo(-45);                             // bands 4, 5, 6: 2 and 3 are dropped
  Steps(1);
  EXPECT_FALSE(map->LoadedMapItemAssets.count(3));
  Loom::WaitForWorkers();
  auto text = dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Maps_mapto3"));
  ASSERT_TRUE(text);
  ASSERT_EQ(text->rfind(R"({"groupIndex":3,"name":"","tileItems":[{"oreId":)", 0), 0u)
      << text->substr(0, 80);
  auto json = nlohmann::ordered_json::parse(*text);
  ASSERT_EQ(json["tileItems"].size(), 400u);
  std::vector<std::string> keys;
  for (auto& [k, v] : json["tileItems"][0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"oreId", "angle", "blocType", "life", "maxLife"}));
  EXPECT_EQ(json["tileItems"][4]["life"], 0);

  MoveTo(-25);
  Settle();
  EXPECT_TRUE(dr::Log::Captured("LoadAsync: 3"));
  EXPECT_EQ(map->GetTileData({4, -21, 0}).life, 0);
  EXPECT_FALSE(GroundPainted(4, -21));
  EXPECT_TRUE(GroundPainted(5, -21));
}

TEST_F(StreamingTest, BandWantedAgainRightAfterItsDropComesFromItsFile) {
  MoveTo(-25);
  Settle();
  map->GetTileData({9, -21, 0}).life = 0;
  // Hold the band's file queue so its write is still pending when it is wanted again.
  std::atomic<bool> go{false};
  Loom::RunAsync(
      [&] {
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      "Maps_mapto3");
  MoveTo(-45);
  Steps(1);  // band 3 dropped: its write is queued and its erasing has begun
  MoveTo(-25);
  Steps(1);  // wanted again before the write could finish
  go = true;
  Settle();
  ASSERT_TRUE(map->LoadedMapItemAssets.count(3));
  EXPECT_EQ(map->GetTileData({9, -21, 0}).life, 0) << "the band was created anew instead of read";
  EXPECT_TRUE(GroundPainted(8, -25)) << "the erasing routine did not stop";
}

// A band dropped while the disk refuses writes keeps its digging: it comes
// back from memory instead of its older file, and the next save writes it.
TEST_F(StreamingTest, ABandWhoseWriteFailedKeepsItsDiggingForTheNextSave) {
  for (bool comesBack : {true, false}) {
    SCOPED_TRACE(comesBack ? "wanted again" : "written at the next save");
    MoveTo(-15);
    Settle();
    map->GetTileData({7, -23, 0}).life = 0;  // dug in band 3
    dr::FileSystem::SetWriteFault({dr::WriteFault::Step::kOpen, 0, false});
    MoveTo(1);
    Settle();
    dr::FileSystem::SetWriteFault({});
    ASSERT_FALSE(map->LoadedMapItemAssets.count(3));
    if (comesBack) {
      MoveTo(-15);
      Settle();
      EXPECT_EQ(map->GetTileData({7, -23, 0}).life, 0) << "the dug cell came back solid";
    }
    dr::Engine::Get().BroadcastFocus(false);
    Loom::WaitForWorkers();
    auto band = JsonUtil::instance().Load<MapItemAssets>("Maps_mapto3");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->tileItems[7 + 40 * 2].life, 0);
    MoveTo(1);
    Settle();
    dr::FileSystem::DeleteFile(JsonUtil::instance().JsonPath("Maps_mapto3"));
  }
}

// There is no band 0: a placeholder (a band whose file is still being read)
// is written nowhere, and the band's own file stays as it is.
TEST_F(StreamingTest, FocusLossWritesEveryBandButNoPlaceholder) {
  // Band 2 exists as a file; asking for it leaves a placeholder until it is read.
  MapItemAssets stored;
  stored.groupIndex = 2;
  stored.tileItems.resize(400);
  JsonUtil::instance().Save("Maps_mapto2", stored);
  const std::string before =
      *dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Maps_mapto2"));
  MoveTo(-0.5f);
  Steps(1);
  ASSERT_TRUE(map->LoadedMapItemAssets.count(2));
  dr::Engine::Get().BroadcastFocus(false);
  Loom::WaitForWorkers();
  EXPECT_TRUE(JsonUtil::instance().isFile("Maps_mapto1"));
  EXPECT_EQ(*dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Maps_mapto2")), before);
  EXPECT_FALSE(JsonUtil::instance().isFile("Maps_mapto0"));
  // Nor when the placeholder is dropped before its file arrives.
  MoveTo(1);
  Steps(1);
  Settle();
  EXPECT_FALSE(JsonUtil::instance().isFile("Maps_mapto0"));
}

TEST_F(StreamingTest, ThirtyBandsDownAndBackLeaveFilesThatReadBackUnchanged) {
  for (int b = 1; b <= 32; ++b) {
    MoveTo(-10.f * b + 5);
    Settle(0);
  }
  Steps(12);
  for (int b = 1; b <= 32; ++b) {
    MoveTo(-10.f * (33 - b) + 5);
    Settle(0);
  }
  dr::Engine::Get().BroadcastFocus(false);
  Loom::WaitForWorkers();
  int files = 0;
  for (int b = 1; b <= 33; ++b) {
    const std::string name = MapItemAssets::SaveName(b);
    if (!JsonUtil::instance().isFile(name)) continue;
    ++files;
    auto record = JsonUtil::instance().Load<MapItemAssets>(name);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->groupIndex, b);
    EXPECT_EQ(record->tileItems.size(), 400u);
    EXPECT_EQ(dr::ToJson(*record), *dr::FileSystem::ReadText(JsonUtil::instance().JsonPath(name)));
  }
  EXPECT_GE(files, 30);
  EXPECT_LE(map->LoadedMapItemAssets.size(), 3u) << "bands out of range must not stay in memory";
}

TEST_F(StreamingTest, UnreadableBandFilesAreKeptAsideAndNeverOverwritten) {
  const std::string bad[] = {
      "",                                                   // empty
      R"({"groupIndex":2,"name":"","tileItems":[{"ore)",    // truncated
      "not json at all",                                    // not JSON
      R"({"groupIndex":"two","name":"","tileItems":[]})",   // wrong type
      R"({"groupIndex":2,"name":"","tileItems":[]})",       // too few records
      std::string(100000, '[') + std::string(100000, ']'),  // deeply nested
  };
  for (const std::string& text : bad) {
    JsonUtil::instance().SaveText("Maps_mapto2", text);
    MoveTo(-15);
    Settle();
    EXPECT_TRUE(map->LoadedMapItemAssets.count(2));
    // Made anew, as a missing band is: no hole for the rig to fall through.
    EXPECT_EQ(map->LoadedMapItemAssets[2].tileItems.size(), 400u) << "made anew";
    EXPECT_NO_THROW(map->GetTileData({1, -12, 0}));
    EXPECT_FALSE(JsonUtil::instance().isFile("Maps_mapto2"));
    MoveTo(1);
    Settle();
    // The new band is saved under its name; what was there is kept aside.
    auto written = JsonUtil::instance().Load<MapItemAssets>("Maps_mapto2");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->tileItems.size(), 400u);
  }
  EXPECT_EQ(KeptAside(2), 6);
}

// A band file is read only as the band its name says: one that names
// another band is kept aside like any unreadable file, never installed in
// that band's place (where it overwrote the real band's file) and never the
// cause of a file for a band nobody has visited.
TEST_F(StreamingTest, ABandFileNamingAnotherBandIsKeptAside) {
  MapItemAssets three;
  three.groupIndex = 3;
  three.tileItems.resize(400);
  for (ItemAssets& cell : three.tileItems) cell.life = 0;  // dug out: drawing changes nothing
  for (int claimed : {3, 2147483647}) {
    SCOPED_TRACE(claimed);
    JsonUtil::instance().Save("Maps_mapto3", three);
    const std::string threeBefore =
        *dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Maps_mapto3"));
    MapItemAssets liar;
    liar.groupIndex = claimed;
    liar.tileItems.resize(400);
    JsonUtil::instance().Save("Maps_mapto2", liar);
    MoveTo(-15);
    Settle();
    EXPECT_EQ(map->LoadedMapItemAssets[2].groupIndex, 2) << "made anew as band 2";
    ASSERT_EQ(map->LoadedMapItemAssets[3].tileItems.size(), 400u);
    EXPECT_EQ(map->GetTileData({5, -25, 0}).life, 0);
    MoveTo(1);
    Settle();
    EXPECT_EQ(*dr::FileSystem::ReadText(JsonUtil::instance().JsonPath("Maps_mapto3")), threeBefore);
    EXPECT_FALSE(JsonUtil::instance().isFile("Maps_mapto2147483647"));
  }
  EXPECT_EQ(KeptAside(2), 2);
}

// A file the reader refuses to read at all (over the size limit) goes the
// way of an unparsable one: kept aside, logged, the band made anew.
TEST_F(StreamingTest, ABandFileTooLargeToReadIsKeptAside) {
  const std::string path = JsonUtil::instance().JsonPath("Maps_mapto2");
  ASSERT_TRUE(dr::FileSystem::WriteTextAtomic(path, "{"));
  std::filesystem::resize_file(path, dr::FileSystem::kDefaultMaxRead + 1024);  // sparse
  MoveTo(-15);
  Settle();
  EXPECT_EQ(map->LoadedMapItemAssets[2].tileItems.size(), 400u) << "made anew";
  EXPECT_FALSE(JsonUtil::instance().isFile("Maps_mapto2"));
  EXPECT_EQ(KeptAside(2), 1);
  const auto lines = dr::Log::CapturedLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("band file Maps_mapto2 cannot be read");
  }));
}

}  // namespace

namespace {
// A save rewrites only the bands that changed since their files were written.
TEST_F(StreamingTest, ASaveWritesOnlyTheBandsThatChanged) {
  MoveTo(-15);
  Settle();
  SaveService::Save(SaveReason::Autosave);
  Loom::WaitForWorkers();
  JsonUtil& store = JsonUtil::instance();
  for (int b : {1, 2, 3}) ASSERT_TRUE(store.isFile(MapItemAssets::SaveName(b))) << b;
  // Gone from disk, the untouched bands show whether a save wrote them again.
  for (int b : {1, 2, 3}) dr::FileSystem::DeleteFile(store.JsonPath(MapItemAssets::SaveName(b)));
  map->GetTileData({7, -23, 0}).life = 0;  // dug in band 3
  SaveService::Save(SaveReason::Sale);
  Loom::WaitForWorkers();
  EXPECT_FALSE(store.isFile("Maps_mapto1"));
  EXPECT_FALSE(store.isFile("Maps_mapto2"));
  auto band = store.Load<MapItemAssets>("Maps_mapto3");
  ASSERT_TRUE(band);
  EXPECT_EQ(band->tileItems[7 + 40 * 2].life, 0);
  // Dropping an untouched band writes nothing either.
  MoveTo(1);
  Settle();
  EXPECT_FALSE(store.isFile("Maps_mapto2"));
  // A band read back from its file is what the file holds: not written unchanged.
  store.Save("Maps_mapto2", [] {
    MapItemAssets b;
    b.groupIndex = 2;
    b.tileItems.resize(400);
    for (ItemAssets& cell : b.tileItems) cell.life = 0;
    return b;
  }());
  const auto written = std::filesystem::last_write_time(store.JsonPath("Maps_mapto2"));
  MoveTo(-15);
  Settle();
  SaveService::Save(SaveReason::Autosave);
  Loom::WaitForWorkers();
  EXPECT_EQ(std::filesystem::last_write_time(store.JsonPath("Maps_mapto2")), written);
}
}  // namespace

namespace {
// A cell whose life is far beyond any ore's (a damaged file) is drawn like
// solid ground: its crack stage is worked out without overflowing an int.
TEST_F(StreamingTest, ACellWithAHugeLifeIsDrawnAsSolidGround) {
  MapItemAssets stored;
  stored.groupIndex = 2;
  stored.tileItems.resize(400);
  for (ItemAssets& cell : stored.tileItems) cell.life = 100;
  stored.tileItems[5].life = 1e10;  // cell (5, -11)
  JsonUtil::instance().Save("Maps_mapto2", stored);
  MoveTo(-15);
  Settle();
  EXPECT_EQ(map->GetTileData({5, -11, 0}).life, 1e10);
  EXPECT_TRUE(GroundPainted(5, -11));
  map->SetXiaoTile({5, -11, 0});  // the crack stage of a hit cell
  EXPECT_FALSE(map->xiaoTilemap->HasTile({10, -22}));
}
}  // namespace
