// The frame loop: phase order with platform systems, fixed steps from the
// accumulator, the delta clamp and the time values seen inside each phase.
#include <gmock/gmock.h>

#include <cmath>

#include "CoreFixture.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

// Logs each engine callback as "name:Phase" in the shared Events() list, so one expected list can
// show how systems and components interleave. The tests hand the engine the addresses of stack
// objects, so each one has to be removed again before its scope ends.
struct PhaseSystem : EngineSystem {
  std::string name;
  int order;
  PhaseSystem(std::string n, int o) : name(std::move(n)), order(o) {}
  void BeginFrame() override { Events().push_back(name + ":Begin"); }
  // The step length must be the fixed delta whatever the frame length was, and the fixed-step flag
  // must still be set once the components' FixedUpdate calls are over and the systems step.
  void PhysicsStep(float dt) override {
    Events().push_back(name + ":Physics");
    EXPECT_FLOAT_EQ(dt, Time::kFixedDelta);
    EXPECT_TRUE(Time::inFixedTimeStep());
  }
  void AfterPhysics() override { Events().push_back(name + ":After"); }
  void Render() override { Events().push_back(name + ":Render"); }
  int Order() const override { return order; }
};

class FrameLoopTest : public CoreTest {};

TEST_F(FrameLoopTest, SystemsAndComponentsRunInFrameOrder) {
  // The system with the higher order is added first, so "early" coming before "late" in the log
  // can only come from sorting by Order().
  PhaseSystem late("late", 10), early("early", -10);
  Engine::Get().AddSystem(&late);
  Engine::Get().AddSystem(&early);
  Engine::Get().AddSystem(&early);  // registered once
  MakeProbe("a");
  Events().clear();
  // 0.02 s is exactly one fixed step, so FixedUpdate and Physics appear once each, and Start must
  // come before that step rather than just before Update.
  Engine::Get().Frame(0.02);
  EXPECT_THAT(Events(), ElementsAre("early:Begin", "late:Begin", "a:Start", "a:FixedUpdate",
                                    "early:Physics", "late:Physics", "early:After", "late:After",
                                    "a:Update", "a:LateUpdate", "early:Render", "late:Render"));
  Engine::Get().RemoveSystem(&late);
  Engine::Get().RemoveSystem(&early);
  Events().clear();
  Engine::Get().Frame(0.02);
  EXPECT_THAT(Events(), ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(FrameLoopTest, EachPassReachesTheTypesThatOverrideItInTheOrderTheyCame) {
  // Only some passes overridden, one of them inherited; the passes keep the
  // order the components were added in across types, and drop destroyed ones.
  struct Stepper : Component {
    std::string name;
    void FixedUpdate() override { Events().push_back(name + ":FixedUpdate"); }
  };
  struct Drawer : Component {
    std::string name;
    void Update() override { Events().push_back(name + ":Update"); }
    void LateUpdate() override { Events().push_back(name + ":LateUpdate"); }
  };
  struct LateDrawer : Drawer {};
  struct Quiet : Component {};
  // A type that overrides no pass yields 0, while LateDrawer, which adds nothing itself, must
  // report the same passes as the base it inherits its overrides from.
  EXPECT_EQ(Component::PassesOf<Quiet>(), 0);
  EXPECT_EQ(Component::PassesOf<LateDrawer>(), Component::PassesOf<Drawer>());

  GameObject* go = GameObject::Create("Mixed");
  auto* d1 = go->AddComponent<Drawer>();
  d1->name = "d1";
  go->AddComponent<Quiet>();
  auto* s1 = go->AddComponent<Stepper>();
  s1->name = "s1";
  auto* d2 = go->AddComponent<LateDrawer>();
  d2->name = "d2";
  auto* s2 = go->AddComponent<Stepper>();
  s2->name = "s2";
  Engine::Get().Frame(0.02);
  Events().clear();
  Engine::Get().Frame(0.02);
  EXPECT_THAT(Events(), ElementsAre("s1:FixedUpdate", "s2:FixedUpdate", "d1:Update", "d2:Update",
                                    "d1:LateUpdate", "d2:LateUpdate"));
  // Destroy is deferred, so a frame of zero length follows to carry it out without adding time to
  // the accumulator.
  Object::Destroy(s1);
  Object::Destroy(d1);
  Engine::Get().Frame(0);
  // Drawer was the first type added, through d1, yet this new Drawer must run after d2, a
  // LateDrawer that was there before it. Grouping the calls by type would put d3 first.
  auto* d3 = go->AddComponent<Drawer>();
  d3->name = "d3";
  Engine::Get().Frame(0);
  Events().clear();
  Engine::Get().Frame(0.02);
  EXPECT_THAT(Events(), ElementsAre("s2:FixedUpdate", "d2:Update", "d3:Update", "d2:LateUpdate",
                                    "d3:LateUpdate"));
}

TEST_F(FrameLoopTest, FixedStepsPerFrameFollowTheAccumulator) {
  // One row: the frame length in seconds, how many such frames to run, and the fixed steps
  // expected in total.
  struct Case {
    double frame;
    int frames;
    uint64_t steps;
  };
  // A frame of 0.5 s is cut to 0.333 s, which holds 16.67 steps, so 16 run. Three such frames make
  // 1 s and 50 steps; dropping the remainder in each frame would give only 48. Fractions such as
  // 1/60 are inexact in binary, yet rounding must not cost the fiftieth step.
  const Case cases[] = {
      {1.0 / 60, 60, 50},                // 1 s of 1/60 frames
      {1.0 / 30, 30, 50},                // 1 s of 1/30 frames
      {0.02, 10, 10},     {0.5, 1, 16},  // clamped to 1/3 s
      {5.0, 3, 50},                      // 3 × 16.67 steps: the remainders add up
      {0.001, 19, 0},                    // 0.019 s: not yet a step
      {0.001, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame << " x " << c.frames);
    // Each row counts from zero, with no remainder or steps carried over from the row before.
    Engine::Get().Reset();
    Frames(c.frames, c.frame);
    EXPECT_EQ(Engine::Get().FixedStepCount(), c.steps);
  }
}

TEST_F(FrameLoopTest, StepsFollowTimeScale) {
  Time::SetTimeScale(0.5f);
  Frames(60);  // 0.5 s of scaled time
  EXPECT_EQ(Engine::Get().FixedStepCount(), 25u);
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-5);
  // Thirty frames of 1/60 s at double speed add 1 s, which is 50 steps on top of the earlier 25.
  Time::SetTimeScale(2);
  Frames(30);  // one more scaled second
  EXPECT_EQ(Engine::Get().FixedStepCount(), 75u);
  // A pause keeps the remainder: 0.01 left, then 0.01 more makes one step.
  Engine::Get().Reset();
  // Reset must also bring the time scale back to 1. At the scale of 2 set above, this frame would
  // count as 0.06 s and give three steps instead of one.
  Engine::Get().Frame(0.03);
  Time::SetTimeScale(0);
  // These frames last 1 s of real time, which would be 50 steps if the pause did not hold them
  // back.
  Frames(10, 0.1);
  Time::SetTimeScale(1);
  EXPECT_EQ(Engine::Get().FixedStepCount(), 1u);
  Engine::Get().Frame(0.01);
  EXPECT_EQ(Engine::Get().FixedStepCount(), 2u);
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.f);
  // NaN equals nothing, itself included, so the comparison with 0 would fail if the value were
  // stored.
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 0.f) << "a broken scale stops time rather than poisoning it";
}

TEST_F(FrameLoopTest, DeltaIsClampedAndBadDeltasCountAsZero) {
  Engine::Get().Frame(10.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 3.f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
  // NaN makes every ordered comparison false, so it can slip through a plain range clamp. One such
  // delta added to the clock would turn all later times into NaN.
  for (double bad : {-1.0, std::nan(""), -static_cast<double>(INFINITY)}) {
    Engine::Get().Frame(bad);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
  }
  // Only the first frame moved time, by the clamped third of a second. The three bad frames still
  // count as frames, which makes four.
  EXPECT_FLOAT_EQ(Time::time(), 1.f / 3.f);
  EXPECT_EQ(Time::frameCount(), 4u);
}

TEST_F(FrameLoopTest, TimeValuesInsideStepsAndUpdates) {
  Probe* p = MakeProbe("a");
  std::vector<float> stepTimes, stepDeltas;
  // Starting at -1 makes the checks fail if Update never runs, since no valid time is negative.
  float updateTime = -1, updateDelta = -1;
  // Inside a step, time() reads the step's own time, 0.02 and then 0.04, and deltaTime() the fixed
  // delta. Update in the same frame sees the full 0.05; the last 0.01 stays in the accumulator.
  p->onFixedUpdate = [&](Probe&) {
    stepTimes.push_back(Time::time());
    stepDeltas.push_back(Time::deltaTime());
  };
  p->onUpdate = [&](Probe&) {
    updateTime = Time::time();
    updateDelta = Time::deltaTime();
    EXPECT_FALSE(Time::inFixedTimeStep());
  };
  Time::SetTimeScale(0.5f);
  Engine::Get().Frame(0.1);  // 0.05 scaled: two steps
  ASSERT_EQ(stepTimes.size(), 2u);
  EXPECT_FLOAT_EQ(stepTimes[0], 0.02f);
  EXPECT_FLOAT_EQ(stepTimes[1], 0.04f);
  EXPECT_FLOAT_EQ(stepDeltas[0], Time::fixedDeltaTime());
  EXPECT_FLOAT_EQ(updateTime, 0.05f);
  EXPECT_FLOAT_EQ(updateDelta, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
}

TEST_F(FrameLoopTest, LocalClockCanBeReplaced) {
  // 2024-02-29 12:34:56 in the machine's local zone.
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 124 and 1 mean February 2024.
  // LocalDateTime counts months from 1, hence the 2 expected below.
  tm.tm_year = 124;
  tm.tm_mon = 1;
  tm.tm_mday = 29;
  tm.tm_hour = 12;
  tm.tm_min = 34;
  tm.tm_sec = 56;
  // A negative value lets mktime work out whether daylight saving applies, so the hour survives
  // the round trip in any zone.
  tm.tm_isdst = -1;
  auto point = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  Time::SetClock([point] { return point; });
  LocalDateTime now = Time::Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 12);
  EXPECT_EQ(now.minute, 34);
  EXPECT_EQ(now.second, 56);
  EXPECT_EQ(Time::NowPoint(), point);
  // A null clock brings back the system clock. The two reads happen at slightly different moments,
  // so they are compared with a minute's margin.
  Time::SetClock(nullptr);
  auto sys = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(Time::NowPoint() - sys), std::chrono::minutes(1));
}

TEST_F(FrameLoopTest, SystemRemovedDuringPhaseIsNotCalledAfterwards) {
  // Order -1 puts this system ahead of the victim in the same BeginFrame pass, so the removal
  // happens while the engine is walking its systems and the victim's turn is still to come.
  struct Remover : EngineSystem {
    EngineSystem* victim = nullptr;
    void BeginFrame() override { Engine::Get().RemoveSystem(victim); }
    int Order() const override { return -1; }
  } remover;
  PhaseSystem victim("victim", 0);
  remover.victim = &victim;
  Engine::Get().AddSystem(&remover);
  Engine::Get().AddSystem(&victim);
  Engine::Get().Frame(0.01);
  EXPECT_EQ(CountEvent("victim:Begin"), 0);
  // The victim was already taken out during the frame, so only this one is still registered when
  // the two locals go out of scope.
  Engine::Get().RemoveSystem(&remover);
}

}  // namespace
}  // namespace dr::test
