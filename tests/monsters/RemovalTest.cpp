// Monsters, their shots, their targets and their nests removed while things
// are in flight: nothing dangles (these run under the address sanitizer too).
#include <gmock/gmock.h>

#include "MonsterFixture.h"
#include "common/SceneContext.h"
#include "monsters/MasterLifeText.h"
#include "monsters/MasterMather.h"

namespace {

class RemovalTest : public MonsterFixture {
 protected:
  /// A nest near the rig whose monsters are firing with shots in the air.
  MasterMather* BusyNest() {
    auto* go = dr::GameObject::Create("Nest");
    go->transform()->SetPosition({23, 0.4f, 0});
    auto* nest = go->AddComponent<MasterMather>();
    nest->allMaster = {dr::Template("Monster_Thrower"), dr::Template("Monster_Crawler")};
    nest->count = 4;
    nest->time = 0.4f;
    nest->StartCreate();
    Seconds(1.3f);
    // Far-reaching and quick, at a rig far away: shots stay in the air a while.
    Place({36, 0.45f});
    for (BaseMaster* m : BaseMaster::All()) {
      m->atkRadius = 30;
      m->fireSpeed = 0.1f;
    }
    for (int i = 0; i < 300 && BulletItem::All().size() < 2; ++i) Frame();
    EXPECT_GE(BulletItem::All().size(), 2u);
    return nest;
  }
  static size_t LifeTexts() {
    return dr::Engine::Get()
        .FindObjects([](dr::GameObject* go) { return go->GetComponent<MasterLifeText>(); })
        .size();
  }
};

TEST_F(RemovalTest, RemovingANestRemovesItsMonstersAndTheirShotsInFlight) {
  dr::GameObject::Create("FloatingLabels");  // so monsters carry life texts
  MasterMather* nest = BusyNest();
  ASSERT_GT(BaseMaster::All().size(), 0u);
  dr::Object::Destroy(nest->gameObject());  // as when its band is dropped
  Frames(2);
  EXPECT_TRUE(BaseMaster::All().empty());
  EXPECT_TRUE(BulletItem::All().empty());
  EXPECT_EQ(LifeTexts(), 0u);
  Seconds(1);
}

TEST_F(RemovalTest, AMonsterKilledInTheStepItFiresTakesItsShotAlong) {
  BaseMaster* m = Monster("Monster_Thrower", 23);
  Frame();
  m->CreateBullet();
  ASSERT_EQ(BulletItem::All().size(), 1u);
  m->BeAtk(1e9);
  m->Fire();  // and the same frame's fire step, after its death
  Frames(2);
  EXPECT_TRUE(BaseMaster::All().empty());
  EXPECT_TRUE(BulletItem::All().empty());
}

TEST_F(RemovalTest, ShotsOutliveTheirTargetAndTheBase) {
  MasterMather* nest = BusyNest();
  (void)nest;
  dr::Object::Destroy(base->gameObject());
  Frames(2);
  EXPECT_EQ(SceneContext::Active().base.Get(), nullptr);
  // The rig goes too: the monsters then have no target at all.
  dr::Object::Destroy(vehicle);
  Seconds(3);
  EXPECT_EQ(SceneContext::Active().vehicle.Get(), nullptr);
  for (BaseMaster* m : BaseMaster::All()) EXPECT_EQ(m->getMuBiao(), nullptr);
}

TEST_F(RemovalTest, ARockWhoseTargetIsGoneBeforeItsFirstStepStaysPut) {
  auto* target = dr::GameObject::Create("Target");
  target->transform()->SetPosition({30, 10, 0});
  dr::GameObject* go = dr::Instantiate(dr::Template("Bullet_Rock"), {25, 10, 0}, 0);
  go->GetComponent<BulletItem>()->muBiao = target;
  dr::Object::DestroyImmediate(target);
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 25, 1e-4);
}

}  // namespace
