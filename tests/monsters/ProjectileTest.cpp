// Shots and rocks: aiming, homing, the arc, what a hit does, and removal.
#include <gmock/gmock.h>

#include <cmath>

#include "MonsterFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileLayer.h"
#include "monsters/ShiTouBullet.h"

namespace {

class ProjectileTest : public MonsterFixture {
 protected:
  /// A shot of template `name` at (x, y) aimed at `target`, as a monster would fire it.
  template <class T = BulletItem>
  T* Shot(const char* name, dr::Vector2 at, dr::GameObject* target, float atk = 3) {
    dr::GameObject* go = dr::Instantiate(dr::Template(name), {at.x, at.y, 0}, 0);
    T* b = go ? go->GetComponent<T>() : nullptr;
    if (b) {
      b->muBiao = target;
      b->atk = atk;
    }
    return b;
  }
  /// A static block tagged `tag` around (x, y).
  dr::GameObject* Block(const char* tag, dr::Vector2 at) {
    auto* go = dr::GameObject::Create(tag);
    go->tag = tag;
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* box = go->AddComponent<dr::BoxCollider2D>();
    box->SetSize({0.5f, 3});
    box->SetIsTrigger(true);
    return go;
  }
  /// A tile layer tagged `tag` on the "Ground" layer, half-unit cells, with
  /// the row of cells from y to y + 0.5 painted over x 28…32.
  dr::TileLayer* TileRow(const char* tag, float y) {
    auto* go = dr::GameObject::Create(tag);
    go->tag = tag;
    go->layer = dr::LayerMask::NameToLayer("Ground");
    auto* layer = go->AddComponent<dr::TileLayer>();
    layer->SetCellSize({0.5f, 0.5f});
    go->AddComponent<dr::TileCollider>();
    for (int x = 56; x < 64; ++x) layer->SetTile({x, static_cast<int>(y * 2)}, &tile);
    return layer;
  }
  dr::Tile tile;
  dr::GameObject* Target(dr::Vector2 at) {
    auto* go = dr::GameObject::Create("Target");
    go->transform()->SetPosition({at.x, at.y, 0});
    return go;
  }
};

TEST_F(ProjectileTest, StraightShotAimsOnceAndHomingShotTurnsEveryStep) {
  dr::GameObject* target = Target({30, 5});
  BulletItem* plain = Shot("Bullet_Spit", {30, 10}, target);
  BulletItem* homing = Shot("Bullet_Seeker", {30, 10}, target);
  ASSERT_TRUE(plain && homing && homing->follow && !plain->follow);
  Frame();
  const dr::Vector2 v0 = plain->velocity();
  EXPECT_NEAR(v0.x, 0, 1e-4);
  EXPECT_NEAR(v0.y, -plain->speed, 1e-4) << "straight at the target, at its speed";
  target->transform()->SetPosition({35, 10});  // the target steps aside
  Frames(2);
  const dr::Vector2 vp = plain->velocity();
  const dr::Vector2 vh = homing->velocity();
  EXPECT_NEAR(vp.x, 0, 1e-4) << "the plain shot flies on and misses";
  EXPECT_GT(vh.x, 0.9f * homing->speed) << "the homing shot turns toward it";
}

TEST_F(ProjectileTest, HitsByTagOfWhatItEnters) {
  struct Case {
    const char* tag;
    double life;      // the rig's afterwards
    double baseLife;  // the base's afterwards
    bool removed;
  };
  const std::vector<Case> cases = {
      {"Player", 240 - 3, 100, true},
      {"HartBuild", 240, 97, true},
      {"Ground", 240, 100, true},
      {"Untagged", 240, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Restart();
    pc->data.life = 240;
    if (std::string(c.tag) == "Player") {
      Place({30, 5});
      pc->rBody->SetGravityScale(0);
    } else {
      Block(c.tag, {30, 5});
    }
    dr::GameObject* target = Target({30, 0});
    BulletItem* b = Shot("Bullet_Spit", {30, 8}, target);
    dr::Ref<dr::GameObject> ref(b->gameObject());
    Seconds(1.2f);
    EXPECT_DOUBLE_EQ(pc->data.life, c.life);
    EXPECT_DOUBLE_EQ(BaseLife(), c.baseLife);
    EXPECT_EQ(!ref, c.removed);
  }
}

TEST_F(ProjectileTest, ShotsStopOnTheGroundsTilesAndPassStructuresAndMonsterBodies) {
  // Falling from y 8 onto the target at y 0: a structure's tiles at y 6, a
  // monster's body (on "Ground", as monsters are) at y 4, the ground at y 2.
  struct Case {
    const char* shot;
    bool rock;
  } cases[] = {{"Bullet_Spit", false}, {"Bullet_Rock", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    Restart();
    TileRow("Build", 6);
    dr::TileLayer* soil = TileRow("Ground", 2);
    auto* body = dr::GameObject::Create("Body");
    body->tag = "Master";
    body->layer = dr::LayerMask::NameToLayer("Ground");
    body->transform()->SetPosition({30, 4, 0});
    auto* rb = body->AddComponent<dr::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* bodyBox = body->AddComponent<dr::BoxCollider2D>();
    bodyBox->SetSize({1, 1});
    Frame();  // the tile colliders build

    BulletItem* b = c.rock ? Shot<ShiTouBullet>(c.shot, {30, 8}, Target({30, 0}))
                           : Shot(c.shot, {30, 8}, Target({30, 0}));
    dr::Ref<dr::GameObject> ref(b->gameObject());
    const float radius = b->radius;  // read before it lands: the shot goes then
    EXPECT_TRUE(b->gameObject()->GetComponents<dr::Collider2D>().empty() &&
                b->gameObject()->GetComponents<dr::Rigidbody2D>().empty())
        << "a shot is no physics object";
    float lowest = 8;
    for (int i = 0; i < 200 && ref; ++i) {
      lowest = std::min(lowest, b->transform()->position().y);
      Frame();
    }
    EXPECT_FALSE(ref) << "the ground stops it";
    EXPECT_LT(lowest, 3.5f) << "on through the monster's body (3.5…4.5)";
    // Within a step's fall (under 0.25) of the ground's top at 2.5.
    EXPECT_GT(lowest, 2.5f - 0.25f) << "it stopped at the ground's top";
    EXPECT_LT(lowest, 2.5f + radius + 0.25f) << "it went on down to the ground";
    EXPECT_TRUE(BulletItem::GroundAt({30, 2.6f}, 0.15f));
    EXPECT_FALSE(BulletItem::GroundAt({30, 2.7f}, 0.15f));
    soil->SetTile({60, 4}, nullptr);
    EXPECT_FALSE(BulletItem::GroundAt({30.25f, 2.6f}, 0.15f)) << "an emptied cell is open";
  }
}

TEST_F(ProjectileTest, TheGroundIsMetRightAtEveryEdgeOfItsPaintedCellsAndNowhereElse) {
  // A row of cells from x 28 to 32, y 2 to 2.5; the same row moved by (10, -1).
  dr::TileLayer* moved = TileRow("Ground", 2);
  moved->transform()->SetPosition({10, -1, 0});
  TileRow("Ground", 2);
  TileRow("Build", 6);  // not ground: never met
  Frame();
  const struct {
    dr::Vector2 at;
    float radius;
    bool ground;
  } cases[] = {
      {{27.9f, 2.25f}, 0.15f, true}, {{27.8f, 2.25f}, 0.15f, false},   // left
      {{32.1f, 2.25f}, 0.15f, true}, {{32.2f, 2.25f}, 0.15f, false},   // right
      {{30, 2.6f}, 0.15f, true},     {{30, 2.7f}, 0.15f, false},       // top
      {{30, 1.9f}, 0.15f, true},     {{30, 1.8f}, 0.15f, false},       // bottom
      {{32.1f, 2.6f}, 0.15f, true},  {{32.15f, 2.65f}, 0.15f, false},  // a corner
      {{30, 5.4f}, 3, true},         {{30, 5.6f}, 3, false},           // a wide circle from afar
      {{30, 6.25f}, 0.15f, false},   {{30, 40}, 0.15f, false},
      {{37.9f, 1.25f}, 0.15f, true}, {{37.8f, 1.25f}, 0.15f, false},  // the moved row
      {{42.1f, 1.25f}, 0.15f, true}, {{40, 1.7f}, 0.15f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BulletItem::GroundAt(c.at, c.radius), c.ground)
        << c.at.x << "," << c.at.y << " r " << c.radius;
}

TEST_F(ProjectileTest, AShotMeetsOnlyTheLayersItsLayerCollidesWith) {
  // A base's area on layers the "Bullet" layer meets or ignores in the
  // matrix; a trigger or a solid box, with or without a body of its own.
  struct Case {
    const char* layer;
    bool trigger;
    bool body;
    bool hit;
  } cases[] = {
      {"Default", true, false, true},  {"Default", false, false, true},
      {"Default", true, true, true},   {"Player", true, false, true},
      {"Collect", true, false, false}, {"Master", true, false, false},
      {"Ground", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + (c.trigger ? " trigger" : " solid") +
                 (c.body ? " with a body" : ""));
    Restart();
    dr::GameObject* area = Block("HartBuild", {30, 5});
    area->layer = dr::LayerMask::NameToLayer(c.layer);
    area->GetComponent<dr::Collider2D>()->SetIsTrigger(c.trigger);
    if (c.body) area->AddComponent<dr::Rigidbody2D>()->SetBodyType(dr::RigidbodyType2D::Static);
    BulletItem* b = Shot("Bullet_Spit", {30, 8}, Target({30, 0}));
    dr::Ref<dr::GameObject> ref(b->gameObject());
    Seconds(1.2f);
    EXPECT_DOUBLE_EQ(BaseLife(), c.hit ? 97 : 100);
    EXPECT_EQ(!ref, c.hit);
  }
}

TEST_F(ProjectileTest, ABaseHitToZeroDestroysTheRigToo) {
  BaseLife() = 2;
  Block("HartBuild", {30, 5});
  Shot("Bullet_Spit", {30, 8}, Target({30, 0}), 2);
  Seconds(1.2f);
  EXPECT_DOUBLE_EQ(BaseLife(), 0);
  EXPECT_EQ(pc->data.life, 0) << "the game is over";
}

TEST_F(ProjectileTest, RemovalComesAHundredthAfterTheHitSoASecondColliderIsHitToo) {
  // Two blocks one behind the other, closer than a hundredth of a second's flight.
  BaseLife() = 100;
  Block("HartBuild", {30, 5});
  Place({30, 6.f});
  pc->rBody->SetGravityScale(0);
  BulletItem* b = Shot("Bullet_Spit", {30, 8}, Target({30, 0}));
  b->speed = 40;
  Seconds(0.5f);
  EXPECT_DOUBLE_EQ(BaseLife(), 97);
  EXPECT_DOUBLE_EQ(pc->data.life, 240 - 3);
}

TEST_F(ProjectileTest, AStraightShotThatHitsNothingGoesAfterFiveSeconds) {
  BulletItem* b = Shot("Bullet_Spit", {30, 50}, Target({30, 60}));
  dr::Ref<dr::GameObject> ref(b->gameObject());
  Seconds(4.9f);
  EXPECT_TRUE(ref);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(ProjectileTest, RockArcsToWhereItsTargetStoodAtLaunch) {
  dr::GameObject* target = Target({40, 50});
  auto* rock = Shot<ShiTouBullet>("Bullet_Rock", {30, 50}, target);
  rock->speed = 3;
  rock->g = -10;
  Frame();
  EXPECT_NEAR(rock->FlightTime(), 10.f / 3, 1e-4);
  EXPECT_NEAR(rock->LaunchVelocity().x, 3, 1e-4);
  EXPECT_NEAR(rock->LaunchVelocity().y, 16.6667f, 1e-3);
  target->transform()->SetPosition({20, 50});  // moving afterwards changes nothing
  Seconds(10.f / 3 - 0.02f);
  const dr::Vector3 p = rock->transform()->position();
  EXPECT_NEAR(p.x, 40, 0.1);
  EXPECT_NEAR(p.y, 50, 0.7);  // a step of the fall is 0.33
  EXPECT_LT(rock->transform()->rotation(), -75) << "tilted down along its fall";
  dr::Ref<dr::GameObject> ref(rock->gameObject());
  Seconds(1);
  EXPECT_TRUE(ref) << "no time limit: it falls on until it meets something";
}

TEST_F(ProjectileTest, RockWithoutAPathStaysPutInsteadOfFlyingOffOnANaN) {
  auto* atSelf = Shot<ShiTouBullet>("Bullet_Rock", {30, 50}, nullptr);
  auto* noTarget = Shot<ShiTouBullet>("Bullet_Rock", {34, 50}, Target({34, 50}));
  Seconds(0.5f);
  for (ShiTouBullet* r : {atSelf, noTarget}) {
    const dr::Vector3 p = r->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isfinite(r->transform()->rotation()));
  }
  EXPECT_NEAR(noTarget->transform()->position().x, 34, 1e-4);
}

TEST_F(ProjectileTest, ShotsWhoseTargetIsGoneFlyOn) {
  dr::GameObject* target = Target({30, 40});
  BulletItem* homing = Shot("Bullet_Seeker", {30, 50}, target);
  Frames(2);
  dr::Object::Destroy(target);
  Frames(3);
  const dr::Vector2 v = homing->velocity();
  EXPECT_NEAR(v.y, -homing->speed, 1e-4) << "the way it was going";
}

}  // namespace
