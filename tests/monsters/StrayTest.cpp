// Monsters that stray into the part of the world not in memory are taken away
// quietly, and their nests know it; monsters on loaded ground stay.
#include <gmock/gmock.h>

#include "MonsterFixture.h"
#include "monsters/MasterMather.h"
#include "monsters/StrayCheck.h"
#include "world/MapManger.h"

namespace {

class StrayTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    // A world manager that does not stream: the test says which bands are in memory.
    map = dr::GameObject::Create("MapManger")->AddComponent<MapManger>();
    map->SetEnabled(false);
    map->LoadedMapItemAssets[1];
    map->LoadedMapItemAssets[2];
  }
  MasterMather* Nest(float x, float y) {
    auto* go = dr::GameObject::Create("Nest");
    go->transform()->SetPosition({x, y, 0});
    auto* nest = go->AddComponent<MasterMather>();
    nest->allMaster = {dr::Template("Monster_Crawler")};
    return nest;
  }
  static int Effects() {
    // Death effects and boxes are the only objects a dying monster leaves.
    return static_cast<int>(dr::Engine::Get()
                                .FindObjects([](dr::GameObject* go) {
                                  return go->name.find("Die") != std::string::npos ||
                                         go->name.find("Box") != std::string::npos;
                                })
                                .size());
  }
  MapManger* map = nullptr;
};

TEST_F(StrayTest, WhereAPointIsStranded) {
  struct Case {
    float y;
    bool stranded;
  } cases[] = {
      {0.35f, false},   // on the surface, which is not streamed
      {-0.5f, false},   // band 1
      {-19.9f, false},  // band 2's last row
      {-20.1f, true},   // band 3, not in memory
      {-500, true},     // far below
      {std::nanf(""), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrayCheck::IsStranded(*map, {10, c.y, 0}), c.stranded) << "y = " << c.y;
}

TEST_F(StrayTest, AMonsterInADroppedBandGoesQuietlyAndItsNestCountsIt) {
  MasterMather* nest = Nest(30, -15);
  ASSERT_TRUE(nest->CreateMaster());
  BaseMaster* kept = Monster("Monster_Crawler", 30, 0.35f);
  Frames(2);
  ASSERT_EQ(nest->GetMasterLifeCount(), 1);
  const int effectsBefore = Effects();
  const double baseLife = BaseLife();

  map->LoadedMapItemAssets.erase(2);  // the rig went away: band 2 is dropped
  Frames(2);
  EXPECT_EQ(nest->GetMasterLifeCount(), 0);
  EXPECT_EQ(nest->strayed, 1);
  ASSERT_EQ(BaseMaster::All().size(), 1u);
  EXPECT_EQ(BaseMaster::All()[0], kept) << "the one on the surface stays";
  EXPECT_EQ(Effects(), effectsBefore) << "no death effect, no box";
  EXPECT_EQ(BaseLife(), baseLife);
  kept->BeAtk(1e9);  // a death, for comparison, is seen
  Frame();
  EXPECT_GT(Effects(), effectsBefore);
}

TEST_F(StrayTest, MonstersOnLoadedGroundAndWithoutAWorldAreLeftAlone) {
  Monster("Monster_Crawler", 12, 0.35f);
  Monster("Monster_Crawler", 14, -5);  // band 1, falling onto nothing but in memory
  Frames(3);
  EXPECT_EQ(BaseMaster::All().size(), 2u);
  dr::Object::Destroy(map->gameObject());
  Frames(1);
  Monster("Monster_Crawler", 16, -300);
  Frames(3);
  EXPECT_EQ(BaseMaster::All().size(), 3u) << "no world manager: nothing is streamed";
}

TEST_F(StrayTest, AStrayWhoseTargetAndNestAreGoneIsStillRemoved) {
  MasterMather* nest = Nest(30, -15);
  nest->follow = pc->gameObject();
  BaseMaster* m = nest->CreateMaster()->GetComponent<BaseMaster>();
  m->transform()->SetParent(nullptr, true);  // as if its nest had let it go
  Frames(2);
  dr::Object::Destroy(nest->gameObject());
  dr::Object::Destroy(pc->gameObject());
  Frames(1);
  ASSERT_EQ(BaseMaster::All().size(), 1u);
  map->LoadedMapItemAssets.clear();
  Frames(2);
  EXPECT_TRUE(BaseMaster::All().empty());
}

}  // namespace
