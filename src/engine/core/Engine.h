#pragma once
/// The frame loop. One call to Frame() runs, in order:
///  1. systems' BeginFrame (input is read here);
///  2. pending Start() calls;
///  3. fixed steps: scaled frame time is added to an accumulator and every full
///     0.02 s runs FixedUpdate on all components, then systems' PhysicsStep
///     (step, then contact callbacks), then systems' AfterPhysics, then the
///     routines waiting for the fixed step (none while the time scale is 0);
///  4. pending Start() calls (objects made during the steps), then Update;
///  5. routines waiting for the next frame, for seconds, or for a condition;
///  6. LateUpdate;
///  7. systems' Render;
///  8. routines waiting for the end of the frame;
///  9. a pending scene change, then destroys that were deferred or are due
///     (including those asked for by OnDestroy callbacks of this pass), then
///     the memory of destroyed objects is released.
/// The frame delta is clamped to 1/3 s before scaling; a negative or NaN delta
/// counts as 0. Components and systems added during a pass join the next one;
/// a system removed during a phase is not called for the rest of it.
///
/// Set-up frames: a scene built in parts (SceneBuild) replaces the old one at
/// the end of a frame as any scene does, but then its parts, and after them
/// the Awake and the OnEnable calls of everything they made (Awake for all
/// first, in the order the objects were made, as one build does), run a few
/// at a time, for about SetUpBudgetMs() of each frame, until all have run.
/// Until then a frame does only that: no time passes (Time stays as it is,
/// frameCount too), no system and no component is called (no Start, no
/// update, no routine, no drawing: the last picture stays on the screen),
/// and SettingUp() is true. The frame after the last piece is the scene's
/// first: its Start calls and its first update and drawing, as after a
/// scene built at once. How many set-up frames a scene takes depends on the
/// machine, never what the game does: they hold the game still.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"

namespace dr {

class Component;
class GameObject;
class Object;

/// A platform service that takes part in the frame (input, physics, tiles, drawing).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void AfterPhysics() {}
  virtual void Render() {}
  /// The scene is about to be replaced (or the engine reset).
  virtual void SceneUnloading() {}
  /// Engine::Reset ran (tests): drop any state kept across frames.
  virtual void EngineReset() {}
  /// Lower runs first within each phase.
  virtual int Order() const { return 0; }
};

class Engine {
 public:
  static Engine& Get();

  /// Runs one frame of `realDelta` seconds.
  void Frame(double realDelta);
  /// Destroys every object, stops every routine and resets the clocks (tests).
  void Reset();

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return persistent_; }
  /// Keeps a root object alive across scene changes.
  void DontDestroyOnLoad(GameObject* root);
  /// Replaces the active scene at the end of this frame with one made by `build`.
  void ReplaceSceneAtEndOfFrame(std::string name, std::function<void(Scene&)> build,
                                std::function<void()> done = {});
  /// The same for a scene built in parts: the parts and the Awake and
  /// OnEnable calls then run in set-up frames; `done` runs after the last.
  void ReplaceSceneInPartsAtEndOfFrame(std::string name, std::function<SceneBuild(Scene&)> build,
                                       std::function<void()> done = {});
  /// True while a scene built in parts is being set up (see above).
  bool SettingUp() const { return setUp_ != nullptr; }
  /// Milliseconds of set-up work a frame does before it stops (it always
  /// does one piece: a part, an Awake or an OnEnable). 0.5 by default.
  double SetUpBudgetMs() const { return setUpBudgetMs_; }
  void SetSetUpBudgetMs(double ms) { setUpBudgetMs_ = ms; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  /// Sends OnApplicationFocus to every active component.
  void BroadcastFocus(bool focused);
  /// Sends OnApplicationQuit to every active component.
  void BroadcastQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  void ClearQuit() { quitRequested_ = false; }

  /// While building a template or a scene, Awake (and OnEnable, Start) wait
  /// until the outermost scope ends, so every value is set first.
  class ConstructionScope {
   public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };

  GameObject* FindObject(const std::function<bool(GameObject*)>& pred) const;
  std::vector<GameObject*> FindObjects(const std::function<bool(GameObject*)>& pred) const;

  // --- used by the core classes ---
  void RegisterComponent(Component* c);
  void ForgetComponent(Component* c);
  void QueueStart(Component* c);
  void QueueAwake(Component* c);
  bool DeferringAwake() const { return constructionDepth_ > 0; }
  void ScheduleDestroy(Object* object, float delay);
  void Bury(std::unique_ptr<GameObject> object);
  void Bury(std::unique_ptr<Component> component);
  uint64_t StartRoutine(class Behaviour* owner, Routine::Handle handle);
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const class Behaviour* owner);
  bool IsRoutineRunning(uint64_t id) const;
  void SuspendRoutine(RoutineState& state, WaitKind kind, double seconds,
                      std::function<bool()> until);
  size_t RoutineCount() const { return routines_.size(); }
  uint64_t FixedStepCount() const { return fixedSteps_; }

 private:
  Engine();
  void RunStarts();
  void FixedSteps();
  void ResumeRoutines(WaitKind kind);
  void Resume(RoutineState& state);
  void FreeRoutine(uint64_t id);
  void EndOfFrame();
  /// Runs set-up pieces until the budget is spent or the set-up is done.
  void ContinueSetUp();
  /// One piece of the set-up (nothing when none is left).
  void SetUpPiece();
  bool SetUpLeft() const;
  /// Due destroys, then frees what was destroyed.
  void ReleaseDestroyed();
  void RunDueDestroys();
  void CompactComponents();
  /// Started, enabled, active, and not about to be destroyed.
  static bool Receives(const Component* c);
  template <class F>
  void ForEachSystem(F&& f);
  void FlushAwakes();
  template <class F>
  void ForEachLive(int pass, F&& f);

  std::unique_ptr<Scene> active_;
  Scene persistent_{"DontDestroyOnLoad"};
  std::vector<EngineSystem*> systems_;
  std::vector<Component*> components_;  ///< all components; nullptr where destroyed
  bool holes_ = false;                  ///< components_ or a pass list has nullptr entries
  /// Per pass (Component::Pass), the components that take part, in the order
  /// they were added; nullptr where destroyed.
  std::vector<Component*> passLists_[3];
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> awakeQueue_;
  struct DelayedDestroy {
    uint32_t slot, generation;
    double at;
  };
  std::vector<DelayedDestroy> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<Scene>> graveyardScenes_;
  uint64_t endOfFramePasses_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<RoutineState>> routines_;
  std::vector<uint64_t> routineOrder_;
  uint64_t nextRoutineId_ = 1;
  uint64_t fixedSteps_ = 0;
  double accumulator_ = 0;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  struct PendingScene {
    std::string name;
    std::function<void(Scene&)> build;
    std::function<SceneBuild(Scene&)> buildInParts;
    std::function<void()> done;
  };
  std::unique_ptr<PendingScene> pendingScene_;
  /// A scene built in parts, while it is set up.
  struct SetUp {
    SceneBuild build;
    std::function<void()> done;
    std::vector<Ref<Component>> made;  ///< what the parts made, waiting for Awake
    size_t next = 0;                   ///< the next of `made` to awaken (or enable)
    bool enabling = false;             ///< every Awake ran; now OnEnable
  };
  std::unique_ptr<SetUp> setUp_;
  double setUpBudgetMs_ = 0.5;
};

}  // namespace dr
