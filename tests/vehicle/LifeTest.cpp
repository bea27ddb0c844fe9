// Damage through SetLife, monster contact and the blink, the explosion, and the reset.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicle/GetOre.h"
#include "vehicle/VehicleFixture.h"

namespace {

// A fixture whose tests begin with a live vehicle already standing on the plain floor, so landing
// damage cannot mix with the damage under test.
class LifeTest : public VehicleFixture {
 protected:
  // The floor must exist before the vehicle spawns, and the wait lets it touch down. The panel is
  // hidden and handed over last, so a test that later finds it active knows the explosion's end
  // showed it.
  void SetUp() override {
    VehicleFixture::SetUp();
    Floor();
    Spawn();
    FramesUntil([&] { return pc->isGroud; });
    panel = dr::GameObject::Create("GameOverPanel");
    panel->SetActive(false);
    pc->gameOverPlane = panel;
  }
  // Collects the text of the labels that exist now. The size tells whether a call made a new
  // label, and back() is read as the newest.
  std::vector<std::string> LabelTexts() {
    std::vector<std::string> out;
    for (auto* go : dr::Engine::Get().FindObjects(
             [](dr::GameObject* g) { return g->GetComponent<GetOre>() != nullptr; }))
      out.push_back(go->GetComponent<GetOre>()->count->text());
    return out;
  }
  // Looks at direct children only. "Fly" is skipped by name because its visibility is separate:
  // after a reset it is hidden while the other parts show.
  bool ChildrenShown() const {
    for (dr::Transform* c : vehicle->transform()->children())
      if (c->gameObject()->name != "Fly" && !c->gameObject()->activeSelf()) return false;
    return true;
  }
  /// A monster's body touching the vehicle's pickup area.
  dr::GameObject* Monster() {
    // The body is placed 0.5 to the right of the vehicle with radius 0.3, so its near edge is 0.2
    // from the vehicle's position. Contact is noticed only when the caller runs a frame.
    auto* m = dr::GameObject::Create("Monster");
    m->tag = "Master";
    m->layer = dr::LayerMask::NameToLayer("Master");
    auto* body = m->AddComponent<dr::Rigidbody2D>();
    body->SetBodyType(dr::RigidbodyType2D::Kinematic);
    m->AddComponent<dr::CircleCollider2D>()->SetRadius(0.3f);
    m->transform()->SetPosition({Pos().x + 0.5f, Pos().y, 0});
    return m;
  }
  dr::GameObject* panel = nullptr;
};

TEST_F(LifeTest, SetLifeShowsTheTruncatedChangeOnAHalfSizeHeart) {
  const double life = pc->data.life;
  // The label cuts the fraction off instead of rounding: -15.7 reads "-15", not "-16". The record
  // itself keeps the fraction.
  pc->SetLife(-15.7f);
  EXPECT_NEAR(pc->data.life, life - 15.7, 1e-5);
  EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"-15"}));
  auto* label = dr::Engine::Get().FindObject(
      [](dr::GameObject* g) { return g->GetComponent<GetOre>() != nullptr; });
  auto* ore = label->GetComponent<GetOre>();
  EXPECT_EQ(ore->spriteRenderer->sprite, pc->hartSprite);
  EXPECT_NE(pc->hartSprite, nullptr);
  EXPECT_EQ(ore->spriteRenderer->transform()->localScale, (dr::Vector3{0.5f, 0.5f, 1}));
  pc->SetLife(500);
  EXPECT_NEAR(pc->data.life, life - 15.7 + 500, 1e-4) << "no upper limit";
}

TEST_F(LifeTest, LifeZeroBlowsUpAndTheDeadTakeNoDamage) {
  // Asks for 20 more than the life left, so the exact zero below proves that life is clamped and
  // does not go negative.
  pc->SetLife(-static_cast<float>(pc->data.life) - 20);
  EXPECT_EQ(pc->data.life, 0);
  EXPECT_FALSE(ChildrenShown());
  EXPECT_TRUE(pc->gameOverSpriteRenderer->enabled());
  EXPECT_TRUE(pc->gameOverAnimator->enabled());
  EXPECT_EQ(Count("boom"), 1);
  const size_t labels = LabelTexts().size();
  pc->SetLife(-10);
  EXPECT_EQ(pc->data.life, 0);
  EXPECT_EQ(LabelTexts().size(), labels) << "no label";
  // The explosion ends: the panel shows.
  Seconds(1);
  EXPECT_FALSE(pc->gameOverSpriteRenderer->enabled());
  EXPECT_FALSE(pc->gameOverAnimator->enabled());
  EXPECT_EQ(pc->gameOverAnimator->CurrentFrame(), 0);
  EXPECT_TRUE(panel->activeSelf());
  // A dead vehicle ignores input.
  dr::Input::SetKey(dr::KeyCode::D, true);
  const float x = Pos().x;
  Seconds(0.5f);
  EXPECT_NEAR(Pos().x, x, 1e-4f);
  // Healing a wreck shows the label and leaves the panel up.
  pc->SetLife(5);
  EXPECT_EQ(pc->data.life, 5);
  EXPECT_EQ(LabelTexts().back(), "+5");
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LifeTest, HardLandingExplosionLeavesTheVehicleAlive) {
  // Plays the explosion without touching life. The end of the same animation must therefore leave
  // the panel hidden and the parts visible, unlike a death.
  pc->PlayBoom();
  Seconds(1);
  EXPECT_FALSE(pc->gameOverSpriteRenderer->enabled());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(ChildrenShown());
}

TEST_F(LifeTest, MonsterContactKnocksBackAndBlinks) {
  const double life = pc->data.life;
  vehicle->transform()->localScale = {1, 1, 1};  // facing right, the monster ahead
  Monster();
  // The first frame registers the contact and takes the 10 life; the velocity can be checked only
  // after the following one.
  Frame();
  EXPECT_NEAR(pc->data.life, life - 10, 1e-6);
  EXPECT_TRUE(pc->CanWudi);
  EXPECT_FALSE(pc->CanMove);
  Frame();  // the knock-back force acts in the next step
  EXPECT_LT(Vel().x, 0) << "pushed back";
  EXPECT_GT(Vel().y, 0) << "and up";
  // The blink: 0.1 s visible, then 0.1 s off and 0.1 s on, ten times.
  struct Mark {
    float at;
    float alpha;
    bool canMove, wudi;
  } marks[] = {{0.05f, 1, false, true}, {0.15f, 0, false, true}, {0.25f, 1, false, true},
               {0.55f, 0, false, true}, {0.65f, 1, true, true},  {1.95f, 0, true, true},
               {2.05f, 1, true, true},  {2.15f, 1, true, true},  {2.25f, 1, true, false}};
  // One frame has passed since the hit. The marks are absolute times, so each wait covers the
  // difference. They lie mid-phase: at 0.15 the vehicle is in the off part from 0.1 to 0.2.
  // Control returns between 0.55 and 0.65, invulnerability ends between 2.15 and 2.25.
  float t = 0.02f;
  for (const Mark& m : marks) {
    Seconds(m.at - t);
    t = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(pc->carMaterial->color.a, m.alpha);
    EXPECT_EQ(pc->CanMove, m.canMove);
    EXPECT_EQ(pc->CanWudi, m.wudi);
  }
}

TEST_F(LifeTest, ASecondContactWithinTheBlinkDoesNothing) {
  const double life = pc->data.life;
  dr::GameObject* m = Monster();
  Frame();
  // About 2.02 s after the hit, still inside the blink, and the monster has not moved away.
  Seconds(2.0f);
  EXPECT_NEAR(pc->data.life, life - 10, 1e-6) << "still touching, still invulnerable";
  dr::Object::Destroy(m);
  // The extra half second outlasts the blink, so the new monster hurts again and the total loss is
  // 20.
  Seconds(0.5f);
  Monster();
  Frame();
  EXPECT_NEAR(pc->data.life, life - 20, 1e-6);
}

TEST_F(LifeTest, OtherTagsDoNotHurt) {
  const double life = pc->data.life;
  // The tag changes before any frame runs, so the first contact already sees it. The layer stays
  // "Master", which shows that the tag decides.
  Monster()->tag = "Untagged";
  Seconds(0.2f);
  EXPECT_EQ(pc->data.life, life);
}

TEST_F(LifeTest, PlainResetKeepsLifeAndEmptiesTheHold) {
  pc->data.ores = {{1, 3}};
  pc->data.oli = 7;
  pc->data.hartLife = 0;
  pc->data.hartLifeMax = 100;
  pc->data.coin = 500;
  pc->SetLife(-1000);
  Seconds(1);
  Place({33, -5});
  // The paid reset takes 2000 coins even from 500, leaving -1500, and refills hartLife to its
  // maximum while life and fuel stay as they were.
  pc->GameReset(false);
  EXPECT_EQ(pc->data.life, 0);
  EXPECT_EQ(pc->data.oli, 7);
  EXPECT_TRUE(pc->data.ores.empty());
  EXPECT_EQ(pc->data.hartLife, 100);
  EXPECT_EQ(pc->data.coin, 500 - 2000) << "may go below zero";
  EXPECT_EQ(vehicle->transform()->position(), (dr::Vector3{20, 1, 0}));
  EXPECT_TRUE(ChildrenShown());
  EXPECT_FALSE(pc->Fly->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LifeTest, RewardRevivalFillsLifeAndFuelForFree) {
  pc->data.ores = {{1, 3}};
  pc->data.hartLife = -5;
  pc->data.coin = 500;
  pc->SetLife(-1000);
  // Called straight after the death, without waiting for the explosion to end.
  pc->GameReset(true);
  EXPECT_EQ(pc->data.life, pc->data.GetLifeMax());
  EXPECT_EQ(pc->data.oli, pc->data.GetOliMax());
  EXPECT_EQ(pc->data.ores.size(), 1u) << "the cargo stays";
  EXPECT_EQ(pc->data.hartLife, pc->data.hartLifeMax);
  EXPECT_EQ(pc->data.coin, 500);
}

TEST_F(LifeTest, ResetWreckDoesNotLandHard) {
  Place({20, 8});
  pc->rBody->SetVelocity({0, -30});
  pc->SetLife(-1000);
  pc->GameReset(true);
  // Life is read after the revival has filled it, so a hard landing caused by the old fall speed
  // of 30 would show as a loss within the next second.
  const double life = pc->data.life;
  Seconds(1);
  EXPECT_EQ(pc->data.life, life);
}

}  // namespace
