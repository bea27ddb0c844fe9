// A monster's rules: target choice, march and follow, firing, damage,
// knock-back, death, and the treasure box's drop.
#include <gmock/gmock.h>

#include <cmath>

#include "MonsterFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "hud/UITips.h"
#include "monsters/BoxMaster.h"
#include "monsters/MasterDiePr.h"
#include "monsters/MasterLifeBar.h"
#include "monsters/MasterLifeText.h"
#include "monsters/MonsterArt.h"
#include "world/GoodsItemAssets.h"

namespace {

class BaseMasterTest : public MonsterFixture {
 protected:
  /// A walker with round numbers, well away from the base.
  BaseMaster* Walker(float x, float y = 0.35f) {
    BaseMaster* m = Monster("Monster_Crawler", x, y);
    m->atkRadius = 2;
    m->runSpeed = 1;
    m->fireSpeed = 1;
    m->atk = 2;
    return m;
  }
  int Shots() const { return static_cast<int>(BulletItem::All().size()); }
};

TEST_F(BaseMasterTest, TargetIsTheNearerOfRigAndBaseWithinRangeTiesGoToTheBase) {
  // The base's core is at (2.5, 0); the rig is placed at `rig`.
  struct Case {
    dr::Vector2 monster, rig;
    float radius;
    const char* target;  // "rig", "base" or ""
  };
  const std::vector<Case> cases = {
      {{30, 0}, {20, 0}, 2, ""},        {{21, 0}, {20, 0}, 2, "rig"},
      {{22, 0}, {20, 0}, 2, "rig"},  // exactly at the range counts
      {{4, 0}, {20, 0}, 2, "base"},     {{3.5f, 0}, {4.5f, 0}, 2, "base"},  // both 1 away: the base
      {{3.5f, 0}, {4.4f, 0}, 2, "rig"}, {{10, 0}, {10, 3}, 2.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.monster.x << " " << c.rig.x << " " << c.radius);
    BaseMaster* m = Walker(c.monster.x, c.monster.y);
    m->atkRadius = c.radius;
    pc->transform()->SetPosition({c.rig.x, c.rig.y, 0});
    dr::GameObject* t = m->getMuBiao();
    const std::string got = !t ? "" : t == pc->gameObject() ? "rig" : "base";
    EXPECT_EQ(got, c.target);
    EXPECT_EQ(m->IsDistance(), t != nullptr);
    dr::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(BaseMasterTest, MarchesOnTheCoreStopsToFireAndWalksOnWhenTheTargetLeaves) {
  BaseMaster* m = Walker(12);
  Frames(2);
  EXPECT_FALSE(m->FollowMode());
  EXPECT_TRUE(m->IsMoving());
  EXPECT_NEAR(m->rBody->velocity().x, -1, 1e-4) << "left, toward the core at x = 2.5";
  EXPECT_EQ(m->transform()->localScale.x, -1);
  // The rig stands in its way: it stops and fires.
  Place({9, 0.45f});
  FramesUntil([&] { return m->IsFiring(); }, 300);
  ASSERT_TRUE(m->IsFiring());
  Frame();
  EXPECT_NEAR(m->rBody->velocity().x, 0, 1e-4);
  Place({30, 0.45f});
  Frames(2);
  EXPECT_FALSE(m->IsFiring());
  EXPECT_NEAR(m->rBody->velocity().x, -1, 1e-4);
}

TEST_F(BaseMasterTest, AWalkerPressedAgainstAStandingRigFiresInsteadOfShovingIt) {
  // The game's own walkers, with their range lowered as far as a nest may
  // lower it: centre to centre it is shorter than the two bodies' reach.
  for (const char* kind : {"Monster_Crawler", "Monster_Hound"}) {
    SCOPED_TRACE(kind);
    Restart();
    pc->data.life = pc->data.lifeMax = 1e6;  // the rig must outlast the shots
    BaseMaster* m = Monster(kind, 23);
    m->atkRadius *= 0.8f;
    const float range = m->atkRadius;
    Seconds(0.5f);
    const float rigX = pc->transform()->position().x;
    Seconds(10);
    EXPECT_NEAR(pc->transform()->position().x, rigX, 0.05f) << "the rig stays where it stood";
    EXPECT_TRUE(m->IsFiring());
    EXPECT_FALSE(m->IsMoving());
    EXPECT_GT(pc->data.life, 0);
    EXPECT_LT(pc->data.life, 1e6) << "its shots reached the rig";
    const float apart = std::fabs(m->transform()->position().x - rigX);
    EXPECT_GT(apart, range) << "only the touch brought the rig in range";
    EXPECT_LT(apart, 1.1f) << "it stopped pressed against the rig";
  }
}

TEST_F(BaseMasterTest, AWalkerBehindAFiringOneQueuesInsteadOfShovingItAndTheRigAlong) {
  // A wave in a line: the front walker stops against the rig and fires; the
  // one behind it is out of range and must not push the front one (and with
  // it the rig) toward the base.
  pc->data.life = pc->data.lifeMax = 1e6;
  BaseMaster* front = Monster("Monster_Crawler", 23);
  BaseMaster* back = Monster("Monster_Hound", 25);
  Seconds(0.5f);
  const float rigX = pc->transform()->position().x;
  Seconds(10);
  EXPECT_NEAR(pc->transform()->position().x, rigX, 0.05f) << "the rig stays where it stood";
  EXPECT_TRUE(front->IsFiring());
  EXPECT_FALSE(back->IsFiring()) << "the rig is out of its range";
  EXPECT_TRUE(back->IsQueued());
  EXPECT_NEAR(back->rBody->velocity().x, 0, 1e-4);
  ASSERT_NE(back->animator, nullptr);
  EXPECT_FALSE(back->animator->GetBool(BaseMaster::kRun)) << "it stands while it waits";

  // The way ahead frees: the one behind walks on, up to the rig.
  dr::Object::Destroy(front->gameObject());
  Seconds(0.1f);
  EXPECT_TRUE(back->animator->GetBool(BaseMaster::kRun)) << "it walks on";
  Seconds(4);
  EXPECT_FALSE(back->IsQueued());
  EXPECT_TRUE(back->IsFiring()) << "it walked on to the rig";
  EXPECT_NEAR(pc->transform()->position().x, rigX, 0.05f);
}

TEST_F(BaseMasterTest, OnlyAFiringOrQueuedMonsterSideBySideAheadHoldsAWalkerUp) {
  // Two crawlers walking the same way, one just ahead, neither in range of
  // anything: the one behind keeps walking. One ahead that stands without
  // firing (a walker set to stand) does not queue it either: it is shoved,
  // as before.
  BaseMaster* ahead = Walker(8.9f);  // both walk left, to the core at 2.5
  BaseMaster* behind = Walker(10);
  Seconds(1);
  EXPECT_FALSE(behind->IsQueued());
  EXPECT_NEAR(behind->rBody->velocity().x, -behind->runSpeed, 1e-3);
  ahead->runSpeed = 0;
  Seconds(2);
  EXPECT_FALSE(ahead->IsFiring());
  EXPECT_FALSE(behind->IsQueued()) << "a standing monster that does not fire holds no queue";
}

TEST_F(BaseMasterTest, ARigJustOutOfRangeAndNotTouchedIsNotFiredAt) {
  // A standing walker whose range ends short of the rig: the rig's pickup
  // area overlaps it, the bodies do not touch.
  BaseMaster* m = Walker(21.3f);
  m->atkRadius = 0.8f;
  m->runSpeed = 0;
  Seconds(3);
  EXPECT_FALSE(m->IsFiring());
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(m->getMuBiao(), nullptr);
}

TEST_F(BaseMasterTest, FiresEveryIntervalAndKeepsWhatIsLeftWhenTheTargetGoes) {
  BaseMaster* m = Walker(21.5f);
  m->runSpeed = 0;  // stays put
  Seconds(0.5f);
  EXPECT_EQ(Shots(), 0);
  Seconds(0.55f);
  EXPECT_EQ(Shots(), 1) << "one second of firing";
  Seconds(0.3f);
  Place({40, 0.45f});
  Frames(2);
  EXPECT_FALSE(m->IsFiring());
  const float left = m->FireTime();
  EXPECT_NEAR(left, 0.36f, 0.03f);
  Seconds(1);
  EXPECT_FLOAT_EQ(m->FireTime(), left) << "kept while no target is in range";
  Place({20, 0.45f});
  Seconds(1.f - left - 0.06f);
  const int before = Shots();
  Seconds(0.1f);
  EXPECT_EQ(Shots(), before + 1) << "the first shot after the return comes early";
}

TEST_F(BaseMasterTest, TheLifeBarReadsLeftToRightWhicheverWayTheMonsterTurns) {
  BaseMaster* m = Walker(12);
  m->fireSpeed = 0.1f;
  dr::Transform* bar = m->lifeCanvas->transform();
  // Marching left on the core; turned right to fire at the rig behind it;
  // left again once the rig is gone.
  const struct {
    float rig;
    float facing;
  } steps[] = {{40, -1}, {13.2f, 1}, {40, -1}, {13.2f, 1}};
  for (const auto& step : steps) {
    Place({step.rig, 0.45f});
    Frames(8);
    EXPECT_EQ(m->transform()->localScale.x, step.facing) << step.rig;
    EXPECT_GT(bar->lossyScale().x, 0) << step.rig;
  }
}

TEST_F(BaseMasterTest, FollowModeChasesOnlyWithinItsRadiusAndTurnsTwiceASecond) {
  BaseMaster* m = Walker(23);
  m->follow = pc->gameObject();
  m->followRadius = 4;
  m->atkRadius = 0.5f;
  Frame();
  EXPECT_TRUE(m->FollowMode());
  Frame();
  EXPECT_TRUE(m->isFollow);
  EXPECT_NEAR(m->rBody->velocity().x, 1, 1e-4) << "right until the first turn, 0.5 s in";
  Seconds(0.5f);
  EXPECT_NEAR(m->rBody->velocity().x, -1, 1e-4) << "then toward the rig";
  // Exactly at the radius is out of reach: it stands.
  BaseMaster* edge = Walker(30);
  auto* mark = dr::GameObject::Create("Mark");
  mark->transform()->SetPosition({27, 0.35f, 0});
  edge->follow = mark;
  edge->followRadius = 3;
  Frames(2);
  EXPECT_FALSE(edge->isFollow);
  EXPECT_NEAR(edge->rBody->velocity().x, 0, 1e-4);
}

TEST_F(BaseMasterTest, AHitTintsKnocksBackAndTheRedLastsTillAFifthAfterTheLastHit) {
  BaseMaster* m = Walker(30);
  m->beAtkForce = 400;
  m->runSpeed = 0;  // so the step's velocity is the push alone
  Frames(2);
  m->BeAtk(10);
  EXPECT_DOUBLE_EQ(m->life, 290);
  EXPECT_EQ(m->spriteRenderer->color, (dr::Color{1, 0, 0, 1}));
  // One step of the force, up and back from its facing (it faces left).
  const float mass = m->rBody->mass();
  dr::Engine::Get().Frame(0.02);
  // The step's own walk velocity is set before the force acts.
  const float gravity = 9.81f * m->rBody->gravityScale() * 0.02f;
  EXPECT_NEAR(m->rBody->velocity().y, 400 / mass * 0.02f - gravity, 0.02f);
  EXPECT_NEAR(m->rBody->velocity().x, 0.5f * 400 / mass * 0.02f, 0.02f) << "away from its facing";
  Seconds(0.1f);
  m->BeAtk(10);
  Seconds(0.15f);
  EXPECT_EQ(m->spriteRenderer->color, (dr::Color{1, 0, 0, 1})) << "0.25 s after the first hit";
  Seconds(0.1f);
  EXPECT_EQ(m->spriteRenderer->color, (dr::Color{1, 1, 1, 1}));
}

TEST_F(BaseMasterTest, TheDrillHitsWithTheRigsAttackAndAnExactHitKills) {
  BaseMaster* m = Walker(30);
  Frame();
  const double atk = pc->data.GetAtk();
  ASSERT_GT(atk, 0);
  m->life = atk * 2;
  m->BeAtk();
  EXPECT_DOUBLE_EQ(m->life, atk);
  dr::Ref<dr::GameObject> ref(m->gameObject());
  m->BeAtk();
  EXPECT_TRUE(m->IsDead()) << "life 0 is dead";
  m->BeAtk();
  EXPECT_DOUBLE_EQ(m->life, 0) << "a dead monster takes no more hits";
  Frame();
  EXPECT_FALSE(ref);
  const auto puffs = dr::Engine::Get().FindObjects(
      [](dr::GameObject* go) { return go->name == MonsterFactory::kDie; });
  EXPECT_EQ(puffs.size(), 1u);
}

// A kill is seen: a flash and shards in the dead monster's own colour, which
// stop drawing once played out, so a crowd's deaths do not pile up drawing.
TEST_F(BaseMasterTest, ADeathBurstsInTheMonstersColourAndThenDrawsNoMore) {
  struct Case {
    const char* kind;
    const char* look;
  } cases[] = {{"Monster_Crawler", "crawler"}, {"Monster_Hound", "hound"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BaseMaster* m = Monster(c.kind, 30, 0.35f);
    Frame();
    EXPECT_EQ(m->dieTone, MonsterArt::Tone(c.look));
    m->BeAtk(m->maxLife);
    const auto found = dr::Engine::Get().FindObjects(
        [](dr::GameObject* go) { return go->name == MonsterFactory::kDie; });
    ASSERT_EQ(found.size(), 1u);
    auto* burst = found[0]->GetComponent<MasterDiePr>();
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->flash && burst->shards);
    EXPECT_TRUE(burst->Played()) << "coloured by its monster, not left to the plain tone";
    EXPECT_EQ(burst->shards->AliveCount(), MasterDiePr::kShards);
    // Tinted toward the monster's colour: its strongest channel stays strongest.
    const dr::Color tone = MonsterArt::Tone(c.look), tint = burst->flash->color;
    const bool greenest = tone.g > tone.r && tone.g > tone.b;
    EXPECT_EQ(tint.g > tint.r && tint.g > tint.b, greenest);
    EXPECT_GT(tint.r + tint.g + tint.b, tone.r + tone.g + tone.b) << "lit up, not darkened";
    Seconds(0.3f);
    EXPECT_TRUE(burst->flash->enabled());
    Seconds(0.5f);
    EXPECT_FALSE(burst->flash->enabled());
    EXPECT_FALSE(burst->shards->enabled()) << "every shard has played out";
    EXPECT_FALSE(burst->enabled());
    dr::Object::DestroyImmediate(found[0]);
  }
}

TEST_F(BaseMasterTest, LifeTextAndBarShowWhatIsLeftRoundedUp) {
  BaseMaster* m = Walker(30);
  dr::GameObject* canvas = dr::GameObject::Create("FloatingLabels");
  m->lifeInfo = MasterLifeText::Create(*m->gameObject(), 0.7f);
  Frame();
  m->BeAtk(262.5);
  EXPECT_EQ(m->lifeInfo->text(), "38/300");
  EXPECT_NEAR(m->slider->value(), 37.5 / 300, 1e-6);
  (void)canvas;
}

TEST_F(BaseMasterTest, ALifeTextFarOffScreenIsSwitchedOffUntilItsMonsterIsBackInView) {
  dr::GameObject* labels = dr::GameObject::Create("FloatingLabels");
  labels->AddComponent<dr::ui::Canvas>();
  dr::Camera* camera = dr::Camera::main();
  if (!camera) {
    dr::GameObject* go = dr::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<dr::Camera>();
    camera->orthographicSize = 8;
  }
  BaseMaster* m = Walker(30);
  m->lifeInfo = MasterLifeText::Create(*m->gameObject(), 0.7f);
  dr::Transform* eye = camera->transform();
  // In view; a screen and a half to the side; just past the edge, where a
  // label's text can still reach in; far below.
  const struct {
    dr::Vector3 camera;
    bool shown;
  } cases[] = {{{30, 0, -10}, true},
               {{30 + 1.5f * 28.5f, 0, -10}, false},
               {{30 + 14.2f + 0.5f, 0, -10}, true},
               {{30, 60, -10}, false},
               {{31, 1, -10}, true}};
  for (const auto& c : cases) {
    eye->SetPosition(c.camera);
    Frame();
    EXPECT_EQ(m->lifeInfo->enabled(), c.shown) << c.camera.x << "," << c.camera.y;
  }
}

// A wave blown up at once: past kCrowd bursts in the air a death throws only
// a few shards, and the count comes down as they land or are removed.
TEST_F(BaseMasterTest, ACrowdsDeathsThrowFewerShardsOnceManyAreInTheAir) {
  ASSERT_EQ(MasterDiePr::Flying(), 0);
  std::vector<MasterDiePr*> bursts;
  for (int i = 0; i <= MasterDiePr::kCrowd; ++i) {
    dr::GameObject* go = dr::Instantiate(dr::Template(MonsterFactory::kDie), {30, 2, 0}, 0);
    bursts.push_back(go->GetComponent<MasterDiePr>());
    bursts.back()->Play(MasterDiePr::kPlainTone);
  }
  EXPECT_EQ(bursts.front()->shards->AliveCount(), MasterDiePr::kShards);
  EXPECT_EQ(bursts.back()->shards->AliveCount(), MasterDiePr::kCrowdShards);
  EXPECT_EQ(MasterDiePr::Flying(), MasterDiePr::kCrowd + 1);
  dr::Object::DestroyImmediate(bursts.back()->gameObject());
  EXPECT_EQ(MasterDiePr::Flying(), MasterDiePr::kCrowd);
  Seconds(1);
  EXPECT_EQ(MasterDiePr::Flying(), 0) << "every shard has landed";
}

TEST_F(BaseMasterTest, BoxDropsItsOreInOrderAndSkipsIdsTheCatalogueLacks) {
  auto* box = static_cast<BoxMaster*>(Monster("Box_Chest", 30, 0.35f));
  box->awardOre = {3, 3, 999, 5};
  Frame();
  EXPECT_EQ(box->beAtkForce, 0);
  box->BeAtk(10000);
  Frame();
  std::vector<int> ids;
  std::vector<float> sideways;
  for (dr::GameObject* p : Pickups()) {
    ids.push_back(p->GetComponent<OreController>()->item->id);
    EXPECT_NEAR(p->transform()->position().x, 30, 0.5);
    auto* body = p->GetComponent<dr::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), dr::RigidbodyType2D::Dynamic);
    EXPECT_GT(body->velocity().y, 0) << "it pops up out of the box";
    sideways.push_back(body->velocity().x);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_THAT(ids, testing::ElementsAre(3, 3, 5));
  std::sort(sideways.begin(), sideways.end());
  ASSERT_EQ(sideways.size(), 3u);
  EXPECT_LT(sideways[0], -1) << "fanned out, not stacked on one spot";
  EXPECT_GT(sideways[2], 1);
  // A tip says what it gave, counted by kind in the order they dropped.
  std::vector<std::string> shown;
  for (dr::GameObject* go :
       dr::Engine::Get().FindObjects([](dr::GameObject* g) { return g->GetComponent<UITips>(); }))
    shown.push_back(go->GetComponent<UITips>()->info.text);
  EXPECT_THAT(shown, testing::Contains("宝箱掉落：铁矿×2 金矿×1"));
}

TEST_F(BaseMasterTest, TheDropTipCountsEachKindInTheOrderItFirstDropped) {
  struct Case {
    std::vector<std::string> titles;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{"煤炭"}, "宝箱掉落：煤炭×1"},
      {{"金矿", "铁矿", "金矿"}, "宝箱掉落：金矿×2 铁矿×1"},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxMaster::DropText(c.titles), c.text);
  EXPECT_EQ(BoxMaster::PopVelocity(0, 1).x, 0) << "a lone piece goes straight up";
}

}  // namespace
