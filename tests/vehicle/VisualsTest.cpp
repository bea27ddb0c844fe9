// The component visuals' animations and the camera and backdrop followers.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TiledSpriteRenderer.h"
#include "vehicle/BackgroundMove.h"
#include "vehicle/CarCompFoot.h"
#include "vehicle/CarCompHead.h"
#include "vehicle/CarCompTail.h"
#include "vehicle/GroundBackground.h"
#include "vehicle/UpdateCamera.h"
#include "vehicle/VehicleFixture.h"

namespace {

// Checks that the parts on screen follow the rig: drill head, tail, feet, camera and backdrops.
// SetUp lands the rig on the flat static floor, without a streamed world, so each test starts from
// rest. The tests then change the rig or the background camera and run frames, since the visuals
// pick up the new state during a frame and not at the moment of the change.
class VisualsTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    Floor();
    Spawn();
    FramesUntil([&] { return pc->isGroud; });
  }
  // Reads the component from the first child of a mount, where the fitted part hangs. It gives
  // null if that child has no such component, so callers assert on the result before using it.
  template <class T>
  T* On(dr::GameObject* mount) {
    return mount->transform()->GetChild(0)->gameObject()->GetComponent<T>();
  }
};

TEST_F(VisualsTest, HeadTurnsOnlyWhileDrilling) {
  auto* head = On<CarCompHead>(pc->Head);
  auto* animator = On<dr::Animator>(pc->Head);
  ASSERT_TRUE(head && animator);
  EXPECT_FALSE(animator->enabled());
  pc->WorkOre();
  // Five frames are 0.1 s, long enough for the animation to move past its first picture.
  Frames(5);
  EXPECT_TRUE(head->Working());
  EXPECT_TRUE(animator->enabled());
  EXPECT_GT(animator->CurrentFrame(), 0);
  pc->StopWorkOre();
  Frame();
  EXPECT_FALSE(head->Working());
  EXPECT_FALSE(animator->enabled());
  // Stopping must also rewind the animation, or the head would freeze in the middle of a turn.
  EXPECT_EQ(animator->CurrentFrame(), 0);
  EXPECT_EQ(head->spriteRenderer->sprite, head->startSprite) << "reset to its first look";
}

TEST_F(VisualsTest, TailAndFootFollowHorizontalMotion) {
  auto* tail = On<CarCompTail>(pc->Tail);
  auto* foot = On<dr::Animator>(pc->Foot);
  ASSERT_TRUE(tail && foot);
  EXPECT_FALSE(tail->Working());
  // The foot's animator is stopped through its speed, whereas the head's is switched off.
  EXPECT_EQ(foot->speed, 0);
  dr::Input::SetKey(dr::KeyCode::D, true);
  Frames(3);
  EXPECT_TRUE(tail->Working());
  EXPECT_EQ(foot->speed, 1);
  dr::Input::SetKey(dr::KeyCode::D, false);
  // Letting go of the key alone would leave the rig rolling, and the visuals go by its motion, so
  // the speed is zeroed by hand.
  pc->rBody->SetVelocity({0, 0});
  Frame();
  EXPECT_FALSE(tail->Working());
  EXPECT_EQ(foot->speed, 0);
}

// The camera's y is the rig's y rounded up, less 10, and at most 1. So -20.5 gives -20 - 10 = -30,
// 10.5 gives 11 - 10 = 1, and 15 would give 5 but is held at 1. The camera's x stays at 20
// although the rig is at 20.5, and its z becomes 0.
TEST_F(VisualsTest, CameraFollowsTheRowButStaysBelowOne) {
  auto* camera = dr::GameObject::Create("Camera");
  camera->transform()->SetPosition({20, 0, -10});
  camera->AddComponent<UpdateCamera>();
  struct Case {
    float y;
    float cameraY;
  } cases[] = {{1, -9}, {-20.5f, -30}, {15, 1}, {11, 1}, {10.5f, 1}, {9.5f, 0}};
  // Without gravity the rig keeps the height from the table while the frame runs.
  pc->rBody->SetGravityScale(0);
  for (const auto& c : cases) {
    Place({20.5f, c.y});
    Frame();
    EXPECT_EQ(camera->transform()->position(), (dr::Vector3{20, c.cameraY, 0})) << c.y;
  }
}

TEST_F(VisualsTest, BackdropsFollowTheBackgroundCamera) {
  auto* bg = dr::GameObject::Create("BGCamera");
  auto* sky = dr::GameObject::Create("Sky");
  sky->AddComponent<BackgroundMove>()->BGCamera = bg;
  auto* earth = dr::GameObject::Create("Earth");
  earth->transform()->SetPosition({0, 0, 5});
  earth->AddComponent<dr::SpriteRenderer>();
  auto* earthBack = earth->AddComponent<GroundBackground>();
  earthBack->BGCamera = bg;
  earthBack->top = -3;
  pc->rBody->SetGravityScale(0);
  // The scroll values come from the rig's place and not the camera's, so 7 and -12 are unlike any
  // camera coordinate used here.
  Place({7, -12});

  bg->transform()->SetPosition({20, 2, -10});
  Frame();
  EXPECT_EQ(sky->transform()->position(), (dr::Vector3{20, 2, 0}));
  EXPECT_EQ(earth->transform()->position(), (dr::Vector3{20, -3, 5})) << "held at the top line";
  ASSERT_NE(earthBack->material, nullptr);
  // While the backdrop is held at its top line no scroll is written at all.
  EXPECT_FALSE(earthBack->material->HasFloat("_ScrollX"));

  bg->transform()->SetPosition({20, -15, -10});
  Frame();
  EXPECT_EQ(earth->transform()->position(), (dr::Vector3{20, -15, 5}));
  EXPECT_FLOAT_EQ(earthBack->material->GetFloat("_ScrollX"), 7);
  EXPECT_FLOAT_EQ(earthBack->material->GetFloat("_ScrollY"), -12);
}

// The height is twice the half view plus 4, and the top line is -(half + 2). For 8 that gives a
// height of 20 centred no higher than -10, so the upper edge just reaches y = 0; for 13.34 it
// gives 30.68 and -15.34.
TEST_F(VisualsTest, TheTunnelWallIsAsTallAsTheViewWhateverTheWindowsShape) {
  auto* bg = dr::GameObject::Create("BGCamera");
  auto* view = bg->AddComponent<dr::Camera>();
  auto* wall = dr::GameObject::Create("GroundBackground");
  auto* tiled = wall->AddComponent<dr::TiledSpriteRenderer>();
  tiled->size = {60, 20};
  auto* follow = wall->AddComponent<GroundBackground>();
  follow->BGCamera = bg;
  follow->followView = true;
  for (float half : {8.f, 13.34f}) {  // 16 rows sideways, 26.7 upright
    view->orthographicSize = half;
    // Far below either top line, so the wall is not held there and its size must follow the view
    // all the same.
    bg->transform()->SetPosition({20, -40, -10});
    Frame();
    EXPECT_FLOAT_EQ(tiled->size.y, 2 * half + 4) << "two rows past either edge";
    EXPECT_FLOAT_EQ(follow->top, -(half + 2)) << "its top never over the surface";
  }
}

}  // namespace
