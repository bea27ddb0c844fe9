// Structures in play: drawing the anchor creates the structure at the cell's
// lower-left corner; its nests start, and their state survives the band being
// dropped and drawn again; a number without a record shows the fallback and
// starts nothing.
#include "DangerFixture.h"
#include "monsters/LoneBuild.h"
#include "monsters/MasterMather.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFactory.h"
#include "scenes/GameSceneBuilds.h"
#include "support/SourcePaths.h"

namespace {

class BuildTest : public DangerFixture {
 protected:
  void SetUp() override {
    DangerFixture::SetUp();
    MonsterFactory::Register(
        MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json")));
    GameSceneBuilds::Prepare(dr::test::ContentFile("world/builds.json"));
    GameSceneBuilds::RegisterTemplates();
    GameSceneBuilds::Connect(*map);
  }
  /// The rig in band 6's top row, standing in a pocket of the structure's
  /// band; the world draws bands 5 to 7.
  void GoToBand6() {
    Spawn(false);
    Release();
    pc->data.life = 100000;
    pc->rBody->SetGravityScale(0);
    Place({38.5f, -55.5f});
    Settle(30);
  }
  LoneBuild* Structure() {
    for (dr::GameObject* go : dr::Engine::Get().FindObjects(
             [](dr::GameObject* g) { return g->GetComponent<LoneBuild>() != nullptr; }))
      return go->GetComponent<LoneBuild>();
    return nullptr;
  }
  int AnchorColumn() {
    for (int x = 0; x < 40; ++x)
      if (Cell(x, -51).oreId <= -1001) return x;
    return -1;
  }
};

TEST_F(BuildTest, TheFirstStructureStandsOnItsAnchorAndStartsItsNests) {
  GoToBand6();
  const int x = AnchorColumn();
  ASSERT_GE(x, 0);
  EXPECT_EQ(Cell(x, -51).oreId, -1001);
  LoneBuild* build = Structure();
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->buildId, 1);
  EXPECT_EQ(build->transform()->position(), dr::Vector3(static_cast<float>(x), -51, 0));
  EXPECT_EQ(build->GetWidth(), 14);
  EXPECT_EQ(build->GetHeight(), 6);
  EXPECT_EQ(Cell(x, -51).ryan.Get(), build->gameObject());
  const MasterBuildData* record = map->GetBuildData(1);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isInit);
  EXPECT_EQ(record->masters, std::vector<bool>{true});
  ASSERT_EQ(build->masterMathers.size(), 1u);
  Seconds(3);
  EXPECT_GT(build->masterMathers[0]->GetMasterLifeCount(), 0) << "its nest spawns";
  EXPECT_EQ(build->masterMathers[0]->follow.Get(), vehicle);
}

TEST_F(BuildTest, AWipedOutNestStaysIdleWhenTheBandIsShownAgain) {
  GoToBand6();
  LoneBuild* build = Structure();
  ASSERT_NE(build, nullptr);
  Seconds(5);  // the wave of two is out
  MasterMather* nest = build->masterMathers[0].Get();
  for (dr::GameObject* m : dr::Engine::Get().FindObjects(
           [nest](dr::GameObject* g) { return g->transform()->parent() == nest->transform(); }))
    dr::Object::Destroy(m);
  Seconds(5.5f);  // one look at the nests
  EXPECT_EQ(map->GetBuildData(1)->masters, std::vector<bool>{false});

  Place({38.5f, -5.5f});  // far up: band 6 is dropped with its structure
  Settle(30);
  EXPECT_EQ(Structure(), nullptr);
  Place({38.5f, -55.5f});
  Settle(30);
  build = Structure();
  ASSERT_NE(build, nullptr) << "drawn again from the band's file";
  Seconds(6);
  EXPECT_EQ(build->masterMathers[0]->GetMasterLifeCount(), 0) << "the nest stays empty";
  EXPECT_EQ(map->GetBuildData(1)->masters, std::vector<bool>{false});
  EXPECT_EQ(map->buildData.masterBuilds.size(), 1u) << "no second record for the same structure";
}

TEST_F(BuildTest, ANumberWithoutARecordShowsTheFallbackAndStartsNothing) {
  Spawn(false);
  Release();
  Settle();
  for (int id : {1, 5}) {
    ItemAssets& anchor = Cell(4 + 10 * (id == 5), -3);
    anchor.oreId = -1000 - id;
    anchor.life = 1;
    map->SetTile({4 + 10 * (id == 5), -3, 0}, &anchor, true);
  }
  Seconds(6);
  std::vector<std::string> names;
  for (dr::GameObject* go : dr::Engine::Get().FindObjects(
           [](dr::GameObject* g) { return g->GetComponent<LoneBuild>() != nullptr; })) {
    names.push_back(go->name);
    for (const auto& nest : go->GetComponent<LoneBuild>()->masterMathers)
      EXPECT_EQ(nest->GetMasterLifeCount(), 0) << go->name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Build_0", "Build_1"}));
  EXPECT_TRUE(map->buildData.masterBuilds.empty()) << "nothing is recorded";
}

}  // namespace
