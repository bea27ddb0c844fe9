// Nests: wave timing, template order, attack ranges, repeating waves.
#include <gmock/gmock.h>

#include <set>

#include "MonsterFixture.h"
#include "monsters/MasterMather.h"

namespace {

// Builds a nest by hand in each test, then either drives whole waves through StartCreate and
// simulated time or calls CreateMaster directly to look at single monsters. A nest's monsters are
// its transform's children, so Children can read the spawn order back from there. Options must be
// set before a frame runs, because an open nest starts itself then. Timing checks sit a little
// before or after the moment a monster is due, which leaves room for the step length.
class MasterMatherTest : public MonsterFixture {
 protected:
  MasterMather* Nest(std::vector<std::string> kinds, int count, float time) {
    auto* go = dr::GameObject::Create("Nest");
    go->transform()->SetPosition({34, 0.4f, 0});
    auto* nest = go->AddComponent<MasterMather>();
    for (auto& k : kinds) nest->allMaster.emplace_back(k);
    nest->count = count;
    nest->time = time;
    return nest;
  }
  /// The template names of the nest's monsters, in the order they came.
  static std::vector<std::string> Children(const MasterMather& nest) {
    std::vector<std::string> out;
    for (dr::Transform* t : nest.transform()->children()) out.push_back(t->gameObject()->name);
    return out;
  }
};

TEST_F(MasterMatherTest, AWaveSpacesItsMonstersEvenlyAndThenEnds) {
  // 1.5 s shared by 3 monsters puts them 0.5 s apart, due at 0, 0.5 and 1 s; the counts are read
  // at 0, 0.46, 0.54, 1.04 and 4.04 s.
  MasterMather* nest = Nest({"Monster_Crawler"}, 3, 1.5f);
  nest->StartCreate();
  EXPECT_EQ(nest->GetMasterLifeCount(), 1) << "the first at once";
  Seconds(0.46f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 1);
  Seconds(0.08f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 2) << "the second 0.5 s in";
  Seconds(0.5f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 3) << "the third 1 s in";
  Seconds(3);
  EXPECT_EQ(nest->GetMasterLifeCount(), 3) << "one wave without repeats";
}

TEST_F(MasterMatherTest, TemplatesComeInTurnAndRangesDropByUpToAFifth) {
  MasterMather* nest = Nest({"Monster_Crawler", "Monster_Hound", "Monster_Thrower"}, 5, 0.1f);
  // Direct calls bypass the wave timing. With three templates the fourth call wraps round to the
  // first.
  for (int i = 0; i < 5; ++i) nest->CreateMaster();
  EXPECT_THAT(Children(*nest),
              testing::ElementsAre("Monster_Crawler", "Monster_Hound", "Monster_Thrower",
                                   "Monster_Crawler", "Monster_Hound"));
  for (dr::Transform* t : nest->transform()->children()) {
    BaseMaster* m = t->gameObject()->GetComponent<BaseMaster>();
    // The catalogue is keyed by the bare kind, so the eight characters of "Monster_" are cut off
    // first.
    const float full =
        MonsterFactory::Catalogue().FindMonster(t->gameObject()->name.substr(8))->atkRadius;
    EXPECT_LE(m->atkRadius, full);
    EXPECT_GE(m->atkRadius, full * 0.8f);
  }
}

TEST_F(MasterMatherTest, RandomPicksStillAdvanceTheIndex) {
  MasterMather* nest = Nest({"Monster_Crawler", "Monster_Hound", "Monster_Thrower"}, 1, 1);
  nest->isRand = true;
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    dr::GameObject* m = nest->CreateMaster();
    ASSERT_NE(m, nullptr);
    seen.insert(m->name);
    // The index must stand one past the template just picked, wrapping at the end: a Thrower (2)
    // gives (2 + 1) % 3 = 0.
    const int picked = m->name == "Monster_Crawler" ? 0 : m->name == "Monster_Hound" ? 1 : 2;
    EXPECT_EQ(nest->MasterIndex(), (picked + 1) % 3);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MasterMatherTest, RepeatingWavesEachWaitARandomPauseFirst) {
  MasterMather* nest = Nest({"Monster_Crawler"}, 2, 1);
  nest->isShuaxing = true;
  // Equal limits leave the random pause a single value, which makes the schedule exact: monsters
  // at 3 and 3.5 s, then the next wave at 4 + 3 = 7 s.
  nest->shuaxingMinTime = nest->shuaxingMaxTime = 3;
  nest->StartCreate();
  EXPECT_EQ(nest->GetMasterLifeCount(), 0) << "the first wave waits too";
  Seconds(2.9f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 0);
  Seconds(0.2f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 1);
  Seconds(0.5f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 2);
  // The next pause starts 0.5 s after the last monster: the next wave 7 s in.
  Seconds(3.2f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 2);
  Seconds(0.3f);
  EXPECT_EQ(nest->GetMasterLifeCount(), 3);
}

TEST_F(MasterMatherTest, AnOpenNestStartsItselfAnEmptyOneMakesNothing) {
  MasterMather* open = Nest({"Monster_Crawler"}, 1, 1);
  open->open = true;
  MasterMather* empty = Nest({}, 3, 1);
  empty->open = true;
  Frame();
  EXPECT_EQ(open->GetMasterLifeCount(), 1);
  EXPECT_EQ(empty->CreateMaster(), nullptr);
  EXPECT_EQ(empty->GetMasterLifeCount(), 0);
}

TEST_F(MasterMatherTest, MonstersGetTheNestsFollowTarget) {
  MasterMather* nest = Nest({"Monster_Hound"}, 1, 1);
  nest->follow = pc->gameObject();
  dr::GameObject* m = nest->CreateMaster();
  // The monster starts in this frame, so its mode is read only afterwards.
  Frame();
  EXPECT_TRUE(m->GetComponent<BaseMaster>()->FollowMode());
}

}  // namespace
