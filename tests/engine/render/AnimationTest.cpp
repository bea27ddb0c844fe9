#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimation.h"

namespace dr {
namespace {

using AnimationTest = RenderFixture;

/// An animator on a sprite renderer with a 4-frame "explode" state at 10 fps.
struct Exploding {
  explicit Exploding(bool loop) {
    for (int i = 0; i < 4; ++i) SpriteAtlas::Add("boom" + std::to_string(i), Image(2, 2));
    GameObject* go = GameObject::Create("Explosion");
    renderer = go->AddComponent<SpriteRenderer>();
    animator = go->AddComponent<Animator>();
    animator->AddState("explode", {"boom0", "boom1", "boom2", "boom3"}, 10, loop);
    animator->AddState("idle", {"boom0"}, 10, true);
  }
  SpriteRenderer* renderer;
  Animator* animator;
};

TEST_F(AnimationTest, AnimatorEventFiresOncePerPassAtItsFrame) {
  Exploding e(false);
  int ends = 0, thirds = 0;
  e.animator->RegisterMethod("OnExplosionEnd", [&] { ++ends; });
  e.animator->AddEvent("explode", 3, "OnExplosionEnd");
  e.animator->AddEvent("explode", 2, [&] { ++thirds; });
  e.animator->Advance(0);
  EXPECT_EQ(e.renderer->sprite, SpriteAtlas::Get("boom0"));  // Advance(0) shows the frame now
  for (int i = 0; i < 5; ++i) e.animator->Advance(0.05f);    // 0.25 s: frame 2
  EXPECT_EQ(e.animator->CurrentFrame(), 2);
  EXPECT_EQ(thirds, 1);
  EXPECT_EQ(ends, 0);
  for (int i = 0; i < 20; ++i) e.animator->Advance(0.05f);  // holds the last frame
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(thirds, 1);
  EXPECT_TRUE(e.animator->IsFinished());
  EXPECT_EQ(e.renderer->sprite, SpriteAtlas::Get("boom3"));
  // Play restarts from the first frame, and the events fire again.
  e.animator->Play("explode");
  e.animator->Advance(0);
  EXPECT_EQ(e.animator->CurrentFrame(), 0);
  EXPECT_EQ(e.renderer->sprite, SpriteAtlas::Get("boom0"));
  e.animator->Advance(1.0f);  // one long step skips over frames 1…3: each still fires
  EXPECT_EQ(thirds, 2);
  EXPECT_EQ(ends, 2);
}

TEST_F(AnimationTest, LoopingEventsFireEveryPassEvenAtLowFrameRate) {
  Exploding e(true);
  int hits = 0;
  e.animator->AddEvent("explode", 1, [&] { ++hits; });
  e.animator->Advance(0.25f);  // frames 0,1,2
  EXPECT_EQ(hits, 1);
  e.animator->Advance(0.8f);  // on to 1.05 s = 10 frames: passes frame 1 at 5 and 9
  EXPECT_EQ(hits, 3);
  e.animator->speed = 0;
  e.animator->Advance(5.f);
  EXPECT_EQ(hits, 3);
}

TEST_F(AnimationTest, AnimatorFollowsBoolsAndScaledTime) {
  Exploding e(true);
  e.animator->Play("idle");
  e.animator->AddTransition("", "exploding", true, "explode");
  e.animator->AddTransition("explode", "exploding", false, "idle");
  e.animator->SetBool("exploding", true);
  Engine::Get().Frame(0.0);
  EXPECT_EQ(e.animator->CurrentState(), "explode");
  Engine::Get().Frame(0.25);
  EXPECT_EQ(e.animator->CurrentFrame(), 2);
  Time::SetTimeScale(0);  // paused: the animation holds
  Engine::Get().Frame(0.25);
  EXPECT_EQ(e.animator->CurrentFrame(), 2);
  Time::SetTimeScale(1);
  e.animator->SetBool("exploding", false);
  Engine::Get().Frame(0.0);
  EXPECT_EQ(e.animator->CurrentState(), "idle");
  e.animator->SetEnabled(false);
  e.animator->SetBool("exploding", true);
  Engine::Get().Frame(0.1);
  EXPECT_EQ(e.animator->CurrentState(), "idle");  // a disabled animator does nothing
}

// Transitions are looked at again only after something they read changed:
// each of those changes must still switch the clip at the next step.
TEST_F(AnimationTest, AnimatorSwitchesClipAfterEveryChangeTheTransitionsRead) {
  Exploding e(true);
  e.animator->Play("idle");
  e.animator->AddTransition("", "run", true, "explode");
  e.animator->AddTransition("", "run", false, "idle");
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "idle");  // "run" never set reads false
  e.animator->SetBool("run", true);
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "explode");
  e.animator->Advance(0.1f);
  e.animator->SetBool("run", true);  // the same value again does not restart the clip
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentFrame(), 3);
  // A state played from outside is overruled by the rule at the next step.
  e.animator->Play("idle");
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "explode");
  // A rule added later applies to the parameters already set.
  e.animator->SetBool("hold", true);
  e.animator->SetBool("run", false);
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "idle");
  e.animator->AddTransition("idle", "hold", true, "explode");
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "explode");
  e.animator->SetBool("hold", false);
  e.animator->Advance(0.1f);
  EXPECT_EQ(e.animator->CurrentState(), "idle");
}

// The sprite is set only when the shown frame changes; it must still change
// on the very step the frame does, for a new target and for replaced frames.
TEST_F(AnimationTest, AnimatorSetsEachFrameOnTheStepItBegins) {
  Exploding e(true);
  e.animator->Advance(0);
  // 60 steps a second through a 10 fps loop: frame floor(t * 10) % 4.
  for (int step = 1; step <= 60; ++step) {
    e.animator->Advance(1.f / 60);
    const int want = static_cast<int>(std::floor(step / 6.0 + 1e-9)) % 4;
    ASSERT_EQ(e.renderer->sprite, SpriteAtlas::Get("boom" + std::to_string(want))) << step;
  }
  // A sprite put on the renderer by someone else stays until the frame
  // changes, or until Advance(0) shows the current frame again.
  const Sprite* shown = e.renderer->sprite;
  e.renderer->sprite = nullptr;
  e.animator->Advance(0);
  EXPECT_EQ(e.renderer->sprite, shown);
  // Another target gets the frame at the next step, the frame unchanged.
  auto* other = GameObject::Create("Other")->AddComponent<SpriteRenderer>();
  e.animator->target = other;
  e.animator->Advance(0.01f);
  EXPECT_EQ(other->sprite, shown);
  // New frames for the state on show appear at the next step.
  SpriteAtlas::Add("flash", Image(2, 2));
  e.animator->AddState("explode", {"flash", "flash", "flash", "flash"}, 10, true);
  e.animator->Advance(0.01f);
  EXPECT_EQ(other->sprite, SpriteAtlas::Get("flash"));
}

TEST_F(AnimationTest, EventThatReplaysItsStateRestartsCleanly) {
  Exploding e(false);
  int ends = 0;
  e.animator->AddEvent("explode", 3, [&] {
    if (++ends < 3) e.animator->Play("explode");
  });
  for (int i = 0; i < 40; ++i) e.animator->Advance(0.1f);
  EXPECT_EQ(ends, 3);
}

TEST_F(AnimationTest, SpriteAnimationStepsFramesAndStopsAtTheEnd) {
  for (int i = 0; i < 3; ++i) SpriteAtlas::Add("f" + std::to_string(i), Image(2, 2));
  GameObject* go = GameObject::Create("Flag");
  auto* r = go->AddComponent<SpriteRenderer>();
  auto* anim = go->AddComponent<SpriteAnimation>();
  anim->frames = {SpriteAtlas::Get("f0"), SpriteAtlas::Get("f1"), SpriteAtlas::Get("f2")};
  anim->fps = 10;
  anim->loop = false;
  Engine::Get().Frame(0.0);  // Start: playing from the first frame
  EXPECT_EQ(r->sprite, SpriteAtlas::Get("f0"));
  Engine::Get().Frame(0.15);
  EXPECT_EQ(r->sprite, SpriteAtlas::Get("f1"));
  Engine::Get().Frame(0.3);
  EXPECT_EQ(r->sprite, SpriteAtlas::Get("f2"));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, ColorTweenTimingDelayPauseAndCompletion) {
  AddSolid("dot", 2, 2, Rgba8{255, 255, 255, 255});
  SpriteRenderer* r = AddSprite("dot", {0, 0, 0});
  r->color = Color{0, 0, 0, 1};
  int completions = 0;
  uint64_t frameDone = 0;
  ColorTween::Id id = ColorTween::To(r, Color{1, 1, 1, 1}, 0.4f, 0.2f, [&] {
    ++completions;
    frameDone = Time::frameCount();
  });
  uint64_t start = Time::frameCount();
  Engine::Get().Frame(0.1);
  Engine::Get().Frame(0.1);  // 0.2 s: the delay is over, nothing moved yet
  EXPECT_FLOAT_EQ(r->color.r, 0);
  Engine::Get().Frame(0.1);
  EXPECT_NEAR(r->color.r, 0.25f, 1e-4);
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(0.1);
  EXPECT_NEAR(r->color.r, 0.25f, 1e-4);  // paused with the game
  Time::SetTimeScale(1);
  Engine::Get().Frame(0.1);
  Engine::Get().Frame(0.1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ColorTween::IsRunning(id));
  Engine::Get().Frame(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(frameDone, start + 16);  // 2 delay + 4 tween + 10 paused frames
  EXPECT_EQ(r->color, (Color{1, 1, 1, 1}));
  EXPECT_FALSE(ColorTween::IsRunning(id));
  Engine::Get().Frame(0.1);
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ColorTweenEndsQuietlyWithItsTargetOrWhenKilled) {
  AddSolid("dot", 2, 2, Rgba8{255, 255, 255, 255});
  SpriteRenderer* r = AddSprite("dot", {0, 0, 0});
  int completions = 0;
  ColorTween::Id a = ColorTween::To(r, Color::Clear(), 0.2f, 0, [&] { ++completions; });
  Color c{};
  ColorTween::Id b =
      ColorTween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 0.2f);
  Object::Destroy(r->gameObject());
  ColorTween::Kill(b);
  for (int i = 0; i < 5; ++i) Engine::Get().Frame(0.1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(ColorTween::IsRunning(a));
  EXPECT_EQ(c, Color{});
  // A zero-length tween completes on its first frame.
  ColorTween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 0,
                 ColorTween::Options{0, [&] { ++completions; }});
  Engine::Get().Frame(0.01);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(c, Color::White());
}

TEST_F(AnimationTest, ParticleEmitterPlayStopAndClear) {
  Random::Seed(7);
  GameObject* go = GameObject::Create("Dust");
  auto* dust = go->AddComponent<ParticleEmitter>();
  dust->rate = 50;
  dust->lifetime = 0.5f;
  EXPECT_FALSE(dust->isPlaying());
  Engine::Get().Frame(0.1);
  EXPECT_EQ(dust->AliveCount(), 0);
  dust->Play();
  EXPECT_TRUE(dust->isPlaying());
  Engine::Get().Frame(0.1);
  EXPECT_EQ(dust->AliveCount(), 5);
  dust->Stop();
  EXPECT_FALSE(dust->isPlaying());
  Engine::Get().Frame(0.2);
  EXPECT_EQ(dust->AliveCount(), 5);  // live ones finish their life
  Engine::Get().Frame(0.31);
  EXPECT_EQ(dust->AliveCount(), 0);
  dust->Play();
  Engine::Get().Frame(0.1);
  EXPECT_GT(dust->AliveCount(), 0);
  dust->Clear();
  EXPECT_EQ(dust->AliveCount(), 0);
  EXPECT_TRUE(dust->isPlaying());
  dust->Emit(1000);
  EXPECT_EQ(dust->AliveCount(), dust->maxParticles);
}

TEST_F(AnimationTest, ParticlesAreDrawnAndFall) {
  SpriteAtlas::Build(*device);
  Random::Seed(3);
  GameObject* go = GameObject::Create("Sparks");
  auto* sparks = go->AddComponent<ParticleEmitter>();
  sparks->startColor = sparks->endColor = Color::Rgba8(0, 255, 0);
  sparks->speedMin = sparks->speedMax = 0;
  sparks->startSize = sparks->endSize = 1;
  sparks->lifetime = 10;
  sparks->Emit(1);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), (Rgba8{0, 255, 0, 255}));
  sparks->Simulate(1.f);  // gravity 6 u/s²: about 6 units down after a second
  EXPECT_LT(sparks->WorldBounds().y, -5.f);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), (Rgba8{0, 0, 0, 255}));
}

// A burst spreads its particles evenly and leaves the shared random sequence
// alone, so an effect cannot change what a seeded game (or a replay) does next.
TEST_F(AnimationTest, ABurstSpreadsEvenlyAndDrawsNoRandomNumbers) {
  struct Case {
    float direction, spread;
    int count;
    Rect bounds;  ///< after one second at speed 1, without gravity
  } cases[] = {
      {0, 360, 4, {-1, -1, 2, 2}},                         // right, up, left, down
      {90, 90, 3, {-0.7071f, 0.7071f, 1.4142f, 0.2929f}},  // 45°, 90°, 135°
      {90, 90, 1, {0, 1, 0, 0}},                           // one goes straight along the direction
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Burst");
    auto* burst = go->AddComponent<ParticleEmitter>();
    burst->direction = c.direction;
    burst->spread = c.spread;
    burst->speedMin = burst->speedMax = 1;
    burst->gravity = {0, 0};
    burst->startSize = burst->endSize = 0;
    burst->lifetime = 10;
    Random::Seed(5);
    const uint64_t before = Random::Fingerprint();
    burst->Burst(c.count);
    EXPECT_EQ(Random::Fingerprint(), before) << c.count;
    EXPECT_EQ(burst->AliveCount(), c.count);
    burst->Simulate(1);
    const Rect b = burst->WorldBounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f) << c.count;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f) << c.count;
    EXPECT_NEAR(b.w, c.bounds.w, 1e-3f) << c.count;
    EXPECT_NEAR(b.h, c.bounds.h, 1e-3f) << c.count;
    Object::DestroyImmediate(go);
  }
  GameObject* go = GameObject::Create("Capped");
  auto* capped = go->AddComponent<ParticleEmitter>();
  capped->maxParticles = 5;
  capped->Burst(3);
  capped->Burst(3);
  EXPECT_EQ(capped->AliveCount(), 5) << "a burst stops at the emitter's limit";
}

TEST_F(AnimationTest, CameraShakeOffsetsTheMainCameraAndDecays) {
  Random::Seed(1);
  CameraShake::ShakeMain(0.5f);
  auto* shake = camera->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  Engine::Get().Frame(0.05);
  float off = camera->shakeOffset.Magnitude();
  EXPECT_GT(off, 0.3f);
  EXPECT_LE(off, 0.5f);
  for (int i = 0; i < 6; ++i) Engine::Get().Frame(0.05);  // 0.35 s > 0.3 s
  EXPECT_EQ(camera->shakeOffset, Vector2{});
  EXPECT_EQ(shake->CurrentAmplitude(), 0);
}

TEST_F(AnimationTest, CameraShakeSwitchedOffIgnoresImpulsesAndStopsAShake) {
  Random::Seed(1);
  CameraShake::ShakeMain(0.5f);
  Engine::Get().Frame(0.05);
  ASSERT_GT(camera->shakeOffset.Magnitude(), 0.f);
  CameraShake::SetEnabled(false);
  Engine::Get().Frame(0.05);
  EXPECT_EQ(camera->shakeOffset, Vector2{});  // the shake under way stops at once
  CameraShake::ShakeMain(0.5f);
  Engine::Get().Frame(0.05);
  EXPECT_EQ(camera->shakeOffset, Vector2{});  // and a new one never starts
  CameraShake::SetEnabled(true);
  CameraShake::ShakeMain(0.5f);
  Engine::Get().Frame(0.05);
  EXPECT_GT(camera->shakeOffset.Magnitude(), 0.f);
}

}  // namespace
}  // namespace dr
