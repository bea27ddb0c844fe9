// Routines: when each kind of wait resumes, how time scale affects them, and
// how they end with their owner or their handle.
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

// Writes the number of the frame in which it resumes. Callers start the target at 0 to mean "not
// yet", and the target must outlive the routine.
Routine WaitSeconds(float s, uint64_t* resumedFrame) {
  co_await WaitForSeconds(s);
  *resumedFrame = Time::frameCount();
}

// Never returns by itself, so it ends only when it is stopped or its owner goes. The counter then
// shows in how many frames it was resumed.
Routine CountFrames(int* n) {
  for (;;) {
    co_await NextFrame();
    ++*n;
  }
}

Routine CountFixed(int* n) {
  for (;;) {
    co_await WaitForFixedUpdate();
    ++*n;
  }
}

// Finishes without waiting; co_return is what makes it a coroutine. The text is taken by value so
// that the coroutine keeps its own copy.
Routine Mark(std::string what) {
  Events().push_back(what);
  co_return;
}

class RoutineTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    owner = MakeProbe("owner");
  }
  Probe* owner = nullptr;
};

TEST_F(RoutineTest, HalfSecondAtSixtyHertzResumesThirtyFramesLater) {
  Frames(5);
  uint64_t resumed = 0;
  uint64_t startFrame = Time::frameCount();
  owner->StartCoroutine(WaitSeconds(0.5f, &resumed));
  // 0.5 s is 30 frames of 1/60 s. After 29 the wait must still hold, and rounding in the sum must
  // not push it to frame 31.
  Frames(29);
  EXPECT_EQ(resumed, 0u);
  Frames(1);
  EXPECT_EQ(resumed, startFrame + 30);
}

TEST_F(RoutineTest, StartedInUpdateResumesOnFrameReachingTheWait) {
  uint64_t resumed = 0, startedAt = 0;
  owner->onUpdate = [&](Probe& self) {
    // Frame numbers start at 1, so 0 can stand for "not started" and keeps the hook from starting
    // a second routine.
    if (startedAt) return;
    startedAt = Time::frameCount();
    self.StartCoroutine(WaitSeconds(0.5f, &resumed));
  };
  Frames(40);
  // The delta of the frame that started the routine does not count towards its wait. If it did,
  // the routine would resume one frame sooner.
  EXPECT_EQ(resumed, startedAt + 30);
}

TEST_F(RoutineTest, TimeScaleZeroStallsScaledWaitsAndStepsButNotFrameWaits) {
  uint64_t resumed = 0;
  int frames = 0, fixed = 0;
  owner->StartCoroutine(WaitSeconds(0.1f, &resumed));
  owner->StartCoroutine(CountFrames(&frames));
  owner->StartCoroutine(CountFixed(&fixed));
  Time::SetTimeScale(0);
  uint64_t stepsBefore = Engine::Get().FixedStepCount();
  Frames(60);
  EXPECT_EQ(resumed, 0u);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(Engine::Get().FixedStepCount(), stepsBefore);
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_GT(Time::unscaledTime(), 0.9f);

  Time::SetTimeScale(1);
  // Six frames make 0.1 s, just enough for the scaled wait. The time spent at scale 0 added
  // nothing to it.
  Frames(6);
  EXPECT_NE(resumed, 0u);
  EXPECT_EQ(fixed, 5) << "6/60 s = 5 steps of 0.02";
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
  struct Clock : EngineSystem {
    void Render() override { Events().push_back("render"); }
    void PhysicsStep(float) override { Events().push_back("physics"); }
  } clock;
  Engine::Get().AddSystem(&clock);
  struct Phases {
    static Routine Run(WaitKind kind) {
      switch (kind) {
        case WaitKind::FixedStep:
          co_await WaitForFixedUpdate();
          break;
        case WaitKind::EndOfFrame:
          co_await WaitForEndOfFrame();
          break;
        default:
          co_await NextFrame();
          break;
      }
      // The place of this entry in the log is the result: after physics for a fixed step, between
      // Update and LateUpdate for the next frame, after Render for the end of the frame.
      Events().push_back("resumed");
    }
  };
  struct Case {
    WaitKind kind;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {WaitKind::FixedStep,
       {"owner:FixedUpdate", "physics", "resumed", "owner:Update", "owner:LateUpdate", "render"}},
      {WaitKind::NextFrame,
       {"owner:FixedUpdate", "physics", "owner:Update", "resumed", "owner:LateUpdate", "render"}},
      {WaitKind::EndOfFrame,
       {"owner:FixedUpdate", "physics", "owner:Update", "owner:LateUpdate", "render", "resumed"}},
  };
  Engine::Get().Frame(0.01);  // Start out of the way
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Engine::Get().Frame(0.01);  // leaves the accumulator at 0
    owner->StartCoroutine(Phases::Run(c.kind));
    // StartCoroutine has already run the routine up to its wait, so only what the next frame does
    // is compared.
    Events().clear();
    // A frame of 0.02 s adds exactly one step's worth of time, so one FixedUpdate and one physics
    // entry appear in each case, whatever remainder was there before.
    Engine::Get().Frame(0.02);
    EXPECT_EQ(Events(), c.expected);
  }
  Engine::Get().RemoveSystem(&clock);
}

TEST_F(RoutineTest, EndOfFrameWaitFromInsideEndOfFrameWaitsAFrame) {
  struct Twice {
    static Routine Run(uint64_t* a, uint64_t* b) {
      co_await WaitForEndOfFrame();
      *a = Time::frameCount();
      // This wait is made while the end-of-frame waits are being resumed. It must join the next
      // frame's batch; otherwise a routine looping on it would keep the frame from ending.
      co_await WaitForEndOfFrame();
      *b = Time::frameCount();
    }
  };
  uint64_t a = 0, b = 0;
  owner->StartCoroutine(Twice::Run(&a, &b));
  Frames(3);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
}

TEST_F(RoutineTest, WaitUntilChecksAfterEachUpdate) {
  struct Until {
    static Routine Run(bool* flag, uint64_t* at) {
      co_await WaitUntil([flag] { return *flag; });
      *at = Time::frameCount();
    }
  };
  bool flag = false;
  uint64_t at = 0;
  owner->StartCoroutine(Until::Run(&flag, &at));
  Frames(5);
  EXPECT_EQ(at, 0u);
  owner->onUpdate = [&](Probe&) { flag = true; };
  Frames(1);
  // The hook sets the flag in the Update of frame 6, and the condition is tested after Update in
  // that same frame, so no extra frame passes.
  EXPECT_EQ(at, 6u);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
  struct Nest {
    static Routine Inner(int depth) {
      Events().push_back("in" + std::to_string(depth));
      co_await NextFrame();
      if (depth < 2) co_await Inner(depth + 1);
      Events().push_back("out" + std::to_string(depth));
    }
    static Routine Outer() {
      Events().push_back("outer start");
      co_await Inner(0);
      co_await Mark("after inner");
      Events().push_back("outer end");
    }
  };
  Events().clear();
  RoutineHandle h = owner->StartCoroutine(Nest::Outer());
  // The nested routine also runs at once, up to its first wait, so "in0" is logged before
  // StartCoroutine returns.
  EXPECT_THAT(Events(), ElementsAre("outer start", "in0"));
  Events().clear();
  // Each of the three depths waits one frame. If every return to a caller cost a frame as well,
  // five frames would not be enough to reach "outer end".
  Frames(5);
  std::vector<std::string> own;
  for (const auto& e : Events())
    if (e.rfind("owner:", 0) != 0) own.push_back(e);
  EXPECT_THAT(own, ElementsAre("in1", "in2", "out2", "out1", "out0", "after inner", "outer end"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleEndsNestedChain) {
  struct Chain {
    static Routine Inner(int* n) {
      for (;;) {
        co_await NextFrame();
        ++*n;
      }
    }
    static Routine Outer(int* n) { co_await Inner(n); }
  };
  int n = 0;
  RoutineHandle h = owner->StartCoroutine(Chain::Outer(&n));
  Frames(3);
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(h.IsRunning());
  // The handle belongs to the outer routine, but the inner one is doing the waiting. Stopping must
  // end both, or n would go on growing.
  owner->StopCoroutine(h);
  owner->StopCoroutine(h);  // a second stop is a no-op
  EXPECT_FALSE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithOwnerDestroyedOrDeactivated) {
  enum End { kDestroy, kDestroyLater, kDeactivateSelf, kDeactivateParent, kDestroyComponent };
  for (End end : {kDestroy, kDestroyLater, kDeactivateSelf, kDeactivateParent, kDestroyComponent}) {
    SCOPED_TRACE(static_cast<int>(end));
    Engine::Get().Reset();
    Probe* parent = MakeProbe("parent");
    Probe* p = MakeProbe("p", parent->transform());
    int n = 0;
    RoutineHandle h = p->StartCoroutine(CountFrames(&n));
    Frames(2);
    switch (end) {
      case kDestroy:
        Object::DestroyImmediate(p->gameObject());
        break;
      case kDestroyLater:
        Object::Destroy(p->gameObject());
        break;
      case kDeactivateSelf:
        p->gameObject()->SetActive(false);
        break;
      case kDeactivateParent:
        parent->gameObject()->SetActive(false);
        break;
      case kDestroyComponent:
        Object::DestroyImmediate(p);
        break;
    }
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    // Two frames have counted 2. The deferred Destroy may let one more resume through before the
    // object goes, hence a limit of 3 and not an exact number.
    EXPECT_LE(n, 3);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
    // Only the deactivation cases leave p alive; after the others the pointer must not be used.
    if (end == kDeactivateSelf || end == kDeactivateParent) {
      // Reactivation does not bring the routine back.
      p->gameObject()->SetActive(true);
      parent->gameObject()->SetActive(true);
      int before = n;
      Frames(2);
      EXPECT_EQ(n, before);
    }
  }
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectOrStopsItselfEndsCleanly) {
  struct Self {
    static Routine DestroyOwn(Behaviour* b, bool immediate, int* after) {
      co_await NextFrame();
      if (immediate) {
        Object::DestroyImmediate(b->gameObject());
      } else {
        Object::Destroy(b->gameObject());
      }
      // Destroying the owner does not cut the running coroutine short. After that point it touches
      // only the caller's counter and no longer b.
      ++*after;  // still runs up to the next wait
      co_await NextFrame();
      ++*after;  // never reached
    }
    // The handle does not exist until StartCoroutine returns, so its address is passed in. The
    // first wait makes sure it has been filled in before it is read.
    static Routine StopSelf(Behaviour* b, RoutineHandle* self, int* after) {
      co_await NextFrame();
      b->StopCoroutine(*self);
      ++*after;
      co_await NextFrame();
      ++*after;
    }
    static Routine Deactivate(Behaviour* b, int* after) {
      co_await NextFrame();
      b->gameObject()->SetActive(false);
      ++*after;
      co_await WaitForSeconds(0.1f);
      ++*after;
    }
  };
  // Modes 0 and 1 destroy the owner, at once and deferred; mode 2 stops the routine by its handle,
  // and mode 3 deactivates the object.
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    Engine::Get().Reset();
    Probe* p = MakeProbe("p");
    int after = 0;
    RoutineHandle h;
    if (mode < 2) h = p->StartCoroutine(Self::DestroyOwn(p, mode == 0, &after));
    if (mode == 2) h = p->StartCoroutine(Self::StopSelf(p, &h, &after));
    if (mode == 3) h = p->StartCoroutine(Self::Deactivate(p, &after));
    // Ten frames last about 0.167 s, longer than the 0.1 s wait in Deactivate. A count still at 1
    // therefore means that the wait was dropped, not that it is still pending.
    Frames(10);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
  }
}

TEST_F(RoutineTest, RoutineStartedOnInactiveObjectIsRefused) {
  owner->gameObject()->SetActive(false);
  int n = 0;
  RoutineHandle h = owner->StartCoroutine(CountFrames(&n));
  // A refused start gives an empty handle. A routine that finishes at once is different: its
  // handle is valid but no longer running.
  EXPECT_FALSE(h);
  Frames(2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatFinishesAtOnceLeavesNothingRunning) {
  RoutineHandle h = owner->StartCoroutine(Mark("done"));
  EXPECT_TRUE(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  struct Bad {
    static Routine Inner() {
      co_await NextFrame();
      throw std::runtime_error("cave-in");
    }
    static Routine Outer(int* after) {
      // The exception passes through this co_await into Outer, which does not catch it, so the
      // increment is skipped. It must end there and not escape from Frame, or the test could not
      // go on.
      co_await Inner();
      ++*after;
    }
  };
  int after = 0;
  RoutineHandle h = owner->StartCoroutine(Bad::Outer(&after));
  Frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromOnDestroyOfAnotherOwnerMidPass) {
  // One routine destroys another routine's owner while the scheduler walks the list.
  Probe* other = MakeProbe("other");
  int n = 0;
  struct Killer {
    static Routine Run(GameObject* victim) {
      co_await NextFrame();
      Object::DestroyImmediate(victim);
    }
  };
  // The killer is started first, so it resumes ahead of the victim's routine. That routine was due
  // in the same pass and must be skipped, which is why n stays 0.
  owner->StartCoroutine(Killer::Run(other->gameObject()));
  RoutineHandle h = other->StartCoroutine(CountFrames(&n));
  Frames(3);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace dr::test
