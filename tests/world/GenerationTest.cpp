// Depth-driven ore choice and cell content.
#include <map>

#include "WorldFixture.h"

namespace {

using GenerationTest = WorldFixture;

// Tallies the ore ids of many draws at one depth, where 0 is plain ground. An id that was never
// drawn has no entry until a test reads it with [], which then adds a zero.
std::map<int, int> Histogram(MapManger& map, int depth, int draws) {
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) counts[map.CreateRandMapByDeep(depth)->oreId]++;
  return counts;
}

TEST_F(GenerationTest, NearTheSurfaceOnlyTheFirstTwoOresOccurInTheirWeights) {
  auto counts = Histogram(*map, 10, 200000);
  for (auto& [id, n] : counts) EXPECT_TRUE(id == 0 || id == 1 || id == 2) << "ore " << id;
  const double ore = counts[1] + counts[2];
  EXPECT_NEAR((counts[1] + counts[2]) / 200000.0, 0.25, 0.01);
  // About 50000 of the draws hold ore, so chance moves this share by only some 0.002, well inside
  // the 0.01 allowed around 791 / 1100 = 0.719.
  EXPECT_NEAR(counts[1] / ore, 791.0 / 1100, 0.01);
}

TEST_F(GenerationTest, AtDepth4000OnlyTheLastTwoOresTakePart) {
  auto counts = Histogram(*map, 4000, 100000);
  for (auto& [id, n] : counts) EXPECT_TRUE(id == 0 || id == 8 || id == 9) << "ore " << id;
  EXPECT_GT(counts[8], 0);
  EXPECT_GT(counts[9], counts[8]);
}

TEST_F(GenerationTest, FarBeyondEveryFavouriteDepthIsPlainGround) {
  auto counts = Histogram(*map, 4800, 5000);
  // The size is checked first, because counts[0] would itself add an entry if ground were absent.
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0], 5000);
}

TEST_F(GenerationTest, HazardsOnlyBelowDepth100) {
  int hazards100 = 0, hazards101 = 0;
  for (int i = 0; i < 20000; ++i) {
    ItemAssets a, b;
    map->FillNewCell(a, 100);
    map->FillNewCell(b, 101);
    // Life stays -1, meaning unset, until painting resolves it. A hazard gets its life of 1 at
    // once, so this also rules out hazards at depth 100.
    EXPECT_EQ(a.life, -1);
    if (b.oreId < 0) {
      EXPECT_EQ(b.life, 1);
      ++hazards101;
    }
    if (a.oreId < 0) ++hazards100;
  }
  EXPECT_EQ(hazards100, 0);
  // 0.006 of 20000 cells is 120 hazards; the tolerance admits 60 to 180.
  EXPECT_NEAR(hazards101 / 20000.0, 0.006, 0.003);
}

TEST_F(GenerationTest, CatalogueLookupsAndValidation) {
  EXPECT_EQ(ores->ores.size(), 9u);
  EXPECT_EQ(ores->GetAssetsById(0), nullptr);
  EXPECT_EQ(ores->GetAssetsById(-1), nullptr);
  EXPECT_EQ(ores->GetAssetsById(10), nullptr);
  ASSERT_NE(ores->GetAssetsById(9), nullptr);
  EXPECT_EQ(ores->GetAssetsById(9)->id, 9);
  for (size_t k = 1; k < ores->ores.size(); ++k) {
    EXPECT_GT(ores->ores[k].life, ores->ores[k - 1].life);
    EXPECT_GT(ores->ores[k].coin, ores->ores[k - 1].coin);
  }
  dr::test::TempFolder tmp;
  const std::string path = tmp / "ores.json";
  // Entry 1 carries id 3 where 2 is due. Its life also drops from 10 to 5, yet the message has to
  // point at the id.
  dr::FileSystem::WriteTextAtomic(
      path, R"({"ores":[{"id":1,"title":"煤","life":10},{"id":3,"title":"x","life":5}]})");
  try {
    OreData::LoadCatalogue(path);
    FAIL() << "a gap in the ids was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ores[1]: id"), std::string::npos) << e.what();
  }
}

}  // namespace
