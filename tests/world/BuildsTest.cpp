// Prebuilt structures on the world's side: which bands get one and of which
// kind, placing one in a new band, the template of a structure number, and
// the structure file.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "WorldFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Templates.h"
#include "support/SourcePaths.h"
#include "world/BuildCatalogue.h"
#include "world/BuildPassage.h"

namespace {

// Runs the structure step on bands made by hand and follows a structure from its band to its
// record, its template and the saved file, then checks the rules for the structure kinds
// themselves. A band has 400 cells, 40 columns by 10 rows, with column j of row i at j + 40 * i.
// CreateBuild marks an anchor cell in the band and adds a numbered record to the map's buildData,
// and LoadBuild goes from that number back to a template. Numbers run on from one band to the next
// within a test, so the order of NewBand calls matters.
class BuildsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Five kinds of the sizes the game's own have, the fourth 40 wide.
    const int sizes[5][2] = {{14, 6}, {16, 8}, {20, 8}, {40, 10}, {24, 10}};
    for (int k = 0; k < 5; ++k) {
      const std::string name = "TestBuild_" + std::to_string(k);
      // The templates build nothing, as the tests only compare their names.
      dr::Template::Register(name, [](dr::GameObject&) {});
      // A kind is its index in this list, so the order here must match the sizes above and the
      // kinds expected below.
      map->allBuildPrb.push_back(
          {"kind " + std::to_string(k), dr::Template(name), sizes[k][0], sizes[k][1]});
    }
  }
  void TearDown() override {
    for (int k = 0; k < 5; ++k) dr::Template::Unregister("TestBuild_" + std::to_string(k));
    WorldFixture::TearDown();
  }
  /// A band made the way the world makes it, structure step included.
  MapItemAssets NewBand(int b) {
    MapItemAssets band;
    band.tileItems.resize(400);
    // A life of -1 marks a cell as not yet written, so a test can tell cells the structure
    // cleared, with life 0, from those it left alone.
    for (ItemAssets& r : band.tileItems) r.life = -1;
    map->CreateBuild(band, b);
    band.groupIndex = b;
    return band;
  }
  std::string File(const std::string& name) { return JsonUtil::instance().JsonPath(name); }
};

// A kind of -1 means the band gets no structure. BuildKindFor takes ten times the band number, a
// band being ten rows high, so band 6 is asked for as 60.
TEST_F(BuildsTest, StructureBandsAndTheirKinds) {
  struct Case {
    int band, kind;
  };
  const Case cases[] = {{6, 0},   {12, 1},  {22, 2},  {32, -1},  {42, 3}, {62, 2},
                        {102, 4}, {200, 2}, {500, 3}, {1, -1},   {2, -1}, {7, -1},
                        {21, -1}, {23, -1}, {222, 2}, {201, -1}, {502, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(MapManger::BuildKindFor(10 * c.band), c.kind) << "band " << c.band;
}

TEST_F(BuildsTest, TheFirstStructureClearsItsRectangleAroundItsAnchor) {
  MapItemAssets band = NewBand(6);
  ASSERT_EQ(map->buildData.idIndex, 1);
  ASSERT_EQ(map->buildData.masterBuilds.size(), 1u);
  const MasterBuildData& record = map->buildData.masterBuilds[0];
  EXPECT_EQ(record.buildId, 1);
  EXPECT_EQ(record.buildIndex, 0);
  EXPECT_FALSE(record.isInit);
  EXPECT_TRUE(record.masters.empty());
  int anchorX = -1;
  for (int x = 0; x < 40; ++x)
    if (band.tileItems[x].oreId == -1001) anchorX = x;
  ASSERT_GE(anchorX, 0) << "the anchor lies in the band's top row";
  // A structure 14 wide has 40 - 14 = 26 possible starts, columns 0 to 25, which is the range in
  // the log line below. The last one covers columns 25 to 38.
  EXPECT_LE(anchorX, 40 - 14 - 1);
  // The anchor lies inside the rectangle but keeps a life of 1 and its negative code, so the loop
  // below passes over it.
  EXPECT_EQ(band.tileItems[anchorX].life, 1);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 40; ++j) {
      const ItemAssets& r = band.tileItems[j + 40 * i];
      // Kind 0 is 14 wide and 6 high, so rows 6 to 9 of the band must stay as they were.
      const bool inside = i < 6 && j >= anchorX && j < anchorX + 14;
      if (i == 0 && j == anchorX) continue;
      if (inside) {
        EXPECT_EQ(r.life, 0) << j << "," << i;
        EXPECT_EQ(r.oreId, 0) << j << "," << i;
      } else {
        EXPECT_EQ(r.life, -1) << "outside the rectangle, untouched: " << j << "," << i;
      }
    }
  EXPECT_TRUE(dr::Log::Captured("buildIndex: 0, buildX: " + std::to_string(anchorX) +
                                ", width: 14, range: 26"));
  NewBand(12);
  EXPECT_EQ(map->buildData.masterBuilds[1].buildId, 2);
  EXPECT_EQ(map->buildData.masterBuilds[1].buildIndex, 1);
  NewBand(32);
  EXPECT_EQ(map->buildData.masterBuilds.size(), 2u) << "band 32 gets none";
}

// The range of starts is 40 - 40 = 0, which leaves only column 0. The check of the top row begins
// at column 1 because column 0 holds the anchor.
TEST_F(BuildsTest, AFortyWideStructureStandsAtColumnZero) {
  MapItemAssets band = NewBand(42);
  EXPECT_EQ(band.tileItems[0].oreId, -1001);
  for (int j = 1; j < 40; ++j) EXPECT_EQ(band.tileItems[j].life, 0) << j;
  for (int j = 0; j < 40; ++j) EXPECT_EQ(band.tileItems[j + 40 * 9].life, 0) << "all ten rows";
}

// LoadBuild finds the record by number and takes the template of its kind. A positive number
// without a record gives kind 1; number 0, and a record whose kind is not in the list, give kind
// 0.
TEST_F(BuildsTest, ANumberWithoutARecordFallsBackToKindOneOrZero) {
  NewBand(42);  // structure 1, kind 3
  EXPECT_EQ(map->LoadBuild(1).name(), "TestBuild_3");
  struct Case {
    int buildId;
    const char* name;
  };
  for (Case c : {Case{2, "TestBuild_1"}, Case{7, "TestBuild_1"}, Case{0, "TestBuild_0"}})
    EXPECT_EQ(map->LoadBuild(c.buildId).name(), c.name) << c.buildId;
  map->buildData.masterBuilds[0].buildIndex = 9;  // an edited file
  EXPECT_EQ(map->LoadBuild(1).name(), "TestBuild_0");
}

TEST_F(BuildsTest, TheStructureFileKeepsItsKeysInOrderAndReadsBack) {
  NewBand(6);
  map->buildData.masterBuilds[0].isInit = true;
  map->buildData.masterBuilds[0].masters = {true, false};
  map->SaveBuildJsonData();
  std::ifstream in(File("Map_Builds"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The whole text is compared, so a renamed, added or reordered key fails here even if it would
  // still read back.
  EXPECT_EQ(text, R"({"idIndex":1,"masterBuilds":[{"buildId":1,"buildIndex":0,"isInit":true,)"
                  R"("masters":[true,false]}]})");
  // Empties the records in memory, so what is found afterwards can only come from the file.
  map->buildData = BuildData{};
  map->LoadBuildJsonData();
  ASSERT_EQ(map->buildData.masterBuilds.size(), 1u);
  EXPECT_EQ(map->buildData.masterBuilds[0].masters, (std::vector<bool>{true, false}));
}

TEST_F(BuildsTest, AnUnreadableStructureFileIsKeptAsideAndTheGameGoesOn) {
  // Numbers out of range are not a file the game wrote: the next structure
  // would overflow the last number, or its anchor code the cell's int.
  for (const char* text :
       {"{\"idIndex\":", "[1,2]", "{\"idIndex\":\"x\"}", "{\"idIndex\":2147483647}",
        "{\"idIndex\":-4}",
        "{\"idIndex\":1,\"masterBuilds\":[{\"buildId\":2000000000,\"buildIndex\":0}]}"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(File("Map_Builds")) << text;
    // A leftover number shows that a failed load resets the data and does not just leave it as it
    // was.
    map->buildData.idIndex = 5;
    map->LoadBuildJsonData();
    EXPECT_EQ(map->buildData.idIndex, 0) << text;
    EXPECT_TRUE(map->buildData.masterBuilds.empty());
    EXPECT_FALSE(dr::FileSystem::Exists(File("Map_Builds"))) << text;
    std::ifstream bad(File("Map_Builds") + ".bad");
    std::string kept((std::istreambuf_iterator<char>(bad)), {});
    EXPECT_EQ(kept, text) << "the player's file is kept as it was";
    // The stream is closed before the file is removed, since some platforms refuse to delete an
    // open file. Removing it keeps one case's copy from passing for the next one's.
    bad.close();
    std::remove((File("Map_Builds") + ".bad").c_str());
  }
}

TEST_F(BuildsTest, ANewStructureNeverTakesANumberAlreadyInUse) {
  // An edited file whose last number lags behind its records.
  std::ofstream(File("Map_Builds"))
      << R"({"idIndex":1,"masterBuilds":[{"buildId":4,"buildIndex":0},)"
      << R"({"buildId":2,"buildIndex":1}]})";
  map->LoadBuildJsonData();
  // The last number is raised to the highest one among the records, 4, wherever it stands in the
  // list. The next structure therefore gets 5, not 2, which is taken.
  EXPECT_EQ(map->buildData.idIndex, 4);
  NewBand(6);
  ASSERT_EQ(map->buildData.masterBuilds.size(), 3u);
  EXPECT_EQ(map->buildData.masterBuilds.back().buildId, 5);
  EXPECT_EQ(map->GetBuildData(4)->buildIndex, 0);

  BuildData full;
  full.idIndex = BuildData::kMaxId;
  // At the highest number Add returns null and leaves the list alone, so a caller has to check the
  // result before using it.
  EXPECT_EQ(full.Add(0), nullptr) << "no number past the last one";
  EXPECT_TRUE(full.masterBuilds.empty());
}

TEST(BuildCatalogueTest, TheGamesStructuresAreValidAndFitABand) {
  const auto kinds = BuildCatalogue::Load(dr::test::ContentFile("world/builds.json"));
  ASSERT_EQ(kinds.size(), 5u);
  std::set<std::string> looks;
  for (const BuildKindData& k : kinds) {
    // A structure is placed within one band, so the band's 40 by 10 cells are the most it may
    // take.
    EXPECT_LE(k.Width(), 40);
    EXPECT_LE(k.Height(), 10);
    looks.insert(k.look);
  }
  EXPECT_EQ(looks.size(), 5u) << "each kind looks different";
}

TEST(BuildCatalogueTest, BadKindsAreRefusedNamingTheField) {
  BuildKindData good;
  good.buildName = "营地";
  good.look = "camp";
  // One N in the rows goes with one entry in nests; the two counts have to agree.
  good.rows = {"#..N#", "#...#", "#...."};
  good.nests.resize(1);
  good.nests[0].monsters = {"Monster_Crawler"};
  std::string field;
  // Check returns the problem as text, empty when there is none. The sample must pass first, or
  // the spoiled copies below would prove nothing.
  EXPECT_EQ(BuildCatalogue::Check(good, &field), "");
  struct Case {
    void (*spoil)(BuildKindData&);
    const char* field;
  };
  // Each case spoils one thing in a copy of the good kind. The row cases are 11 rows, a row of 41
  // cells, a row shorter than the others and an unknown character; a second N without a second
  // nest entry is reported under nests.
  const Case cases[] = {
      {[](BuildKindData& k) { k.buildName.clear(); }, "buildName"},
      {[](BuildKindData& k) { k.look = "castle"; }, "look"},
      {[](BuildKindData& k) { k.rows.assign(11, "#..N#"); }, "rows"},
      {[](BuildKindData& k) { k.rows = {std::string(41, '.')}; }, "rows"},
      {[](BuildKindData& k) { k.rows[1] = ".."; }, "rows"},
      {[](BuildKindData& k) { k.rows[1] = "#.x.#"; }, "rows"},
      {[](BuildKindData& k) { k.rows[1] = "#N..#"; }, "nests"},
      {[](BuildKindData& k) { k.nests[0].monsters.clear(); }, "nests"},
      {[](BuildKindData& k) { k.nests[0].count = 0; }, "nests"},
      {[](BuildKindData& k) { k.nests[0].time = 0; }, "nests"},
  };
  for (const Case& c : cases) {
    BuildKindData bad = good;
    c.spoil(bad);
    // Cleared so that a name left by the case before cannot pass for this one's.
    field.clear();
    EXPECT_NE(BuildCatalogue::Check(bad, &field), "") << c.field;
    EXPECT_EQ(field, c.field);
  }
}

// The rig must be able to get down from any opening by a way at least two cells wide. One good way
// is not enough: in the second case columns 4 and 5 lead down, yet the room at column 1 is
// refused. Rows and columns in the message count from 0, with row 0 at the top.
TEST(BuildCatalogueTest, AStructureTheRigCannotAlwaysGetThroughIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* says;  ///< a part of the problem told
  };
  const Case cases[] = {
      {"a closed floor", {"#..#", "#..#", "####"}, "no way on down"},
      {"a room with no way down beside a good way",
       {"#..#..#", "#..#..#", "####..#"},
       "row 0, column 1"},
      {"a side door into a closed cell", {"#..##", "#..#.", "#..##"}, "row 1, column 4"},
      {"spikes across the way", {"#..#", "#^^#", "#..#"}, "no way on down"},
      {"a slot one cell wide", {"#.#", "#.#", "#.#"}, "two cells wide"},
      {"a way that narrows to one cell", {"#..#", "##.#", "#..#"}, "two cells wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(BuildPassage::Problem(c.rows), ::testing::HasSubstr(c.says));
  }
  // The way need not be straight: the second sample opens at columns 2 and 3 on top and at 3 and 4
  // below, and the two = cells between do not close it.
  const std::vector<std::string> good[] = {
      {"..", ".."},
      {"##..####", "#......#", "#.==...#", "#......#", "###..###"},
  };
  for (const auto& rows : good) EXPECT_EQ(BuildPassage::Problem(rows), "");
}

TEST(BuildCatalogueTest, AFileWithAStructureWithoutAWayThroughIsRefusedNamingIt) {
  std::string text =
      dr::FileSystem::ReadText(dr::test::ContentFile("world/builds.json")).value_or("");
  // The camp's floor, walled up all across.
  const std::string floor = "\"..............\"";
  const size_t at = text.find(floor);
  // Stops the test if the camp's floor is no longer written this way; the replacement would
  // otherwise have no place to go.
  ASSERT_NE(at, std::string::npos);
  // The new row is as long as the old one, so the width rule still holds and only the missing way
  // through can be the reason for refusal.
  text.replace(at, floor.size(), "\"##############\"");
  const std::string path = ::testing::TempDir() + "/builds_closed.json";
  std::ofstream(path) << text;
  try {
    BuildCatalogue::Load(path);
    // Not fatal, so the temporary file is still removed at the end.
    ADD_FAILURE() << "a closed camp was accepted";
  } catch (const dr::ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("废弃营地"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("no way on down"));
  }
  std::remove(path.c_str());
}

}  // namespace
