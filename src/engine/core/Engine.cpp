/*
 * Drives the game frame by frame: clock, systems, fixed steps, updates and routines, then
 * destruction and scene changes at the end. Components sit in one full list and in a list per
 * pass; a destroyed one leaves a null hole, closed only at the end of the frame, so a running pass
 * keeps its positions. Destroyed objects and replaced scenes wait in graveyards until that same
 * point. Routines are held by id and resumed in the phase they wait for. Nothing here locks, so
 * all calls belong on one thread.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace dr {

namespace {
// Waits compare against accumulated doubles; this absorbs the rounding of
// adding 1/60 thirty times.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Engine& Engine::Get() {
  // Never destroyed: tearing scenes down during static destruction would run
  // game callbacks after the statics they use are gone.
  static Engine* engine = new Engine;
  return *engine;
}

// An active scene exists from the start, and EndOfFrame and Reset only swap in another, so active_
// is used without null checks.
Engine::Engine() : active_(std::make_unique<Scene>("Untitled")) {}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  systems_.push_back(system);
  // The stable sort keeps systems of equal Order() in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // A system removed during the phase (by another system or a callback) is skipped.
  std::vector<EngineSystem*> snapshot = systems_;
  // The snapshot lets callbacks add or remove systems; one added meanwhile waits for the next
  // phase. Systems are not owned, so the lookup must come before the pointer is used.
  for (EngineSystem* s : snapshot)
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) f(s);
}

// The null test comes first because the lists hold null holes. started_ keeps Update from reaching
// a component whose Start has not run yet.
bool Engine::Receives(const Component* c) {
  return c && c->started_ && c->live_ && c->enabled_ && !c->IsDestroyed() &&
         !c->IsDestroyPending() && c->gameObject_->ReceivesCallbacks();
}

template <class F>
void Engine::ForEachLive(int pass, F&& f) {
  // Components added during the pass wait for the next one.
  const std::vector<Component*>& list = pass < 0 ? components_ : passLists_[pass];
  const size_t n = list.size();
  // Indexing survives a push_back that reallocates the list; the second bound covers a callback
  // that empties it, as Reset does.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    if (Receives(c)) f(c);
  }
}

void Engine::Frame(double realDelta) {
  Time::State& t = Time::S();
  if (setUp_) {
    // A set-up frame: the game holds still while the new scene is put together.
    t.unscaledDelta = 0;
    // The clock totals and frameCount stay as they were, and no BeginFrame, Update or routine
    // phase runs.
    t.deltaTime = 0;
    if (!pendingScene_) ContinueSetUp();
    EndOfFrame();  // a scene asked for meanwhile replaces the unfinished one
    return;
  }
  // A stalled or broken clock (negative, NaN) counts as no time at all.
  if (!(realDelta > 0)) realDelta = 0;
  // The cap keeps one long stall from demanding a flood of fixed steps.
  float unscaled = static_cast<float>(std::min(realDelta, static_cast<double>(Time::kMaxDelta)));
  t.frameCount++;
  t.unscaledDelta = unscaled;
  t.unscaledTime += unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.time += t.deltaTime;

  ForEachSystem([](EngineSystem* s) { s->BeginFrame(); });
  RunStarts();
  FixedSteps();
  // Components that came up during the fixed steps get Start here, before their first Update.
  RunStarts();
  ForEachLive(Component::kUpdatePass, [](Component* c) { c->Update(); });
  ResumeRoutines(WaitKind::NextFrame);
  ForEachLive(Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
  ForEachSystem([](EngineSystem* s) { s->Render(); });
  ResumeRoutines(WaitKind::EndOfFrame);
  EndOfFrame();
}

void Engine::RunStarts() {
  // Start() may create objects that queue their own Start; run those too.
  for (int guard = 0; guard < 16 && !startQueue_.empty(); ++guard) {
    // Swapping empties the member queue, so a Start() that queues more does not disturb this loop.
    // After 16 rounds the rest waits for the next call.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (!c || c->started_) continue;
      // Re-queued by its next OnEnable; one about to be destroyed never starts.
      if (!c->isActiveAndEnabled() || c->IsDestroyPending() || !c->gameObject_->ReceivesCallbacks())
        continue;
      // Set before the call, so a duplicate queue entry or a nested RunStarts cannot start it
      // twice.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::FixedSteps() {
  Time::State& t = Time::S();
  // While paused, the accumulator keeps its remainder for when time moves again.
  if (t.timeScale <= 0) return;
  accumulator_ += t.deltaTime;
  // With steps of 0.02 s, a frame of 0.05 s runs two and leaves 0.01; another 0.05 makes 0.06 and
  // runs three. The tolerance stops a rounding error from delaying a step by a frame.
  while (accumulator_ + kTimeEpsilon >= Time::kFixedDelta) {
    accumulator_ -= Time::kFixedDelta;
    t.fixedTime += Time::kFixedDelta;
    t.inFixed = true;
    fixedSteps_++;
    RunStarts();
    ForEachLive(Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([](EngineSystem* s) { s->PhysicsStep(Time::kFixedDelta); });
    // A separate round, so every system has finished its step before the first AfterPhysics.
    ForEachSystem([](EngineSystem* s) { s->AfterPhysics(); });
    ResumeRoutines(WaitKind::FixedStep);
    t.inFixed = false;
  }
  // The tolerance can let a step through slightly early, which leaves a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::BroadcastFocus(bool focused) {
  // -1 selects the full list, since a component that overrides only this callback may be in no
  // pass list.
  ForEachLive(-1, [&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::BroadcastQuit() {
  ForEachLive(-1, [](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- components

void Engine::RegisterComponent(Component* c) {
  // Each component remembers its own positions, which makes removal a direct lookup.
  c->engineIndex_ = components_.size();
  components_.push_back(c);
  for (int p = 0; p < Component::kPassCount; ++p) {
    if (!c->TakesPart(static_cast<Component::Pass>(p))) continue;
    c->passIndex_[p] = passLists_[p].size();
    passLists_[p].push_back(c);
  }
}

namespace {
// Leaves a hole instead of erasing, because a pass may be walking the list. The identity check
// makes a second call, or one after the list was cleared, do nothing.
void Forget(std::vector<Component*>& list, size_t i, const Component* c, bool& holes) {
  if (i < list.size() && list[i] == c) {
    list[i] = nullptr;
    holes = true;
  }
}

// Closes the holes, keeps the order and rewrites the stored positions through `index`: in [A,
// null, B], B moves to place 1 and its index becomes 1.
template <class Index>
void Compact(std::vector<Component*>& list, Index&& index) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    index(c) = out;
    list[out++] = c;  // out <= the read position, so nothing is overwritten early
  }
  list.resize(out);
}
}  // namespace

void Engine::ForgetComponent(Component* c) {
  // The indices are kept current by CompactComponents, so no search is needed.
  Forget(components_, c->engineIndex_, c, holes_);
  for (int p = 0; p < Component::kPassCount; ++p)
    if (c->TakesPart(static_cast<Component::Pass>(p)))
      Forget(passLists_[p], c->passIndex_[p], c, holes_);
}

// Moves entries, so it must not run while a pass is walking a list. One flag covers all lists.
void Engine::CompactComponents() {
  if (!holes_) return;
  Compact(components_, [](Component* c) -> size_t& { return c->engineIndex_; });
  for (int p = 0; p < Component::kPassCount; ++p)
    Compact(passLists_[p], [p](Component* c) -> size_t& { return c->passIndex_[p]; });
  holes_ = false;
}

void Engine::QueueStart(Component* c) { startQueue_.emplace_back(c); }

void Engine::QueueAwake(Component* c) { awakeQueue_.emplace_back(c); }

Engine::ConstructionScope::ConstructionScope() { Engine::Get().constructionDepth_++; }

Engine::ConstructionScope::~ConstructionScope() {
  Engine& e = Engine::Get();
  // Only the outermost scope flushes, so nested builds awake together with the tree around them.
  if (--e.constructionDepth_ == 0) e.FlushAwakes();
}

void Engine::FlushAwakes() {
  // Awake for the whole tree first, then OnEnable, as a loaded scene does.
  std::vector<Ref<Component>> queue;
  // An Awake that builds objects of its own queues and flushes them separately from this batch.
  queue.swap(awakeQueue_);
  for (auto& ref : queue) {
    if (Component* c = ref.Get()) {
      c->awakeQueued_ = false;
      if (c->gameObject()->activeInHierarchy()) c->RunAwake();
    }
  }
  // The refs are resolved again because an Awake may have destroyed a component of the batch.
  for (auto& ref : queue)
    if (Component* c = ref.Get()) c->SyncActiveState();
}

// Searches the active scene before the persistent one; inactive objects never reach `pred`.
GameObject* Engine::FindObject(const std::function<bool(GameObject*)>& pred) const {
  for (Scene* s : {active_.get(), const_cast<Scene*>(&persistent_)})
    for (GameObject* g : s->AllObjects())
      if (g->activeInHierarchy() && pred(g)) return g;
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjects(const std::function<bool(GameObject*)>& pred) const {
  std::vector<GameObject*> out;
  for (Scene* s : {active_.get(), const_cast<Scene*>(&persistent_)})
    for (GameObject* g : s->AllObjects())
      if (g->activeInHierarchy() && pred(g)) out.push_back(g);
  return out;
}

// ---------------------------------------------------------------- destruction

void Engine::ScheduleDestroy(Object* object, float delay) {
  // Stores slot and generation, not the pointer, as the object may be gone by then. A delay of 2
  // asked at time 10 falls due at 12; a negative delay counts as 0.
  destroyQueue_.push_back(
      {object->Slot(), object->Generation(), Time::timeAsDouble() + std::max(0.f, delay)});
}

// Takes ownership but keeps the memory until ReleaseDestroyed, so callbacks still on the stack can
// finish.
void Engine::Bury(std::unique_ptr<GameObject> object) {
  graveyardObjects_.push_back(std::move(object));
}

void Engine::Bury(std::unique_ptr<Component> component) {
  graveyardComponents_.push_back(std::move(component));
}

void Engine::DontDestroyOnLoad(GameObject* root) {
  if (!root || root->IsDestroyed()) return;
  // A child brings its whole tree along, since only a root is adopted.
  if (root->transform()->parent()) root = root->transform()->root()->gameObject();
  persistent_.Adopt(root);
}

void Engine::ReplaceSceneAtEndOfFrame(std::string name, std::function<void(Scene&)> build,
                                      std::function<void()> done) {
  // Only one request is held: a later one in the same frame replaces it.
  pendingScene_ = std::make_unique<PendingScene>(
      PendingScene{std::move(name), std::move(build), nullptr, std::move(done)});
}

void Engine::ReplaceSceneInPartsAtEndOfFrame(std::string name,
                                             std::function<SceneBuild(Scene&)> build,
                                             std::function<void()> done) {
  pendingScene_ = std::make_unique<PendingScene>(
      PendingScene{std::move(name), nullptr, std::move(build), std::move(done)});
}

void Engine::EndOfFrame() {
  if (pendingScene_) {
    // Taken out first, so a scene requested by the build or by `done` waits for the next end of
    // frame.
    std::unique_ptr<PendingScene> next = std::move(pendingScene_);
    setUp_.reset();
    ForEachSystem([](EngineSystem* s) { s->SceneUnloading(); });
    active_->DestroyAll();
    // The old scene object stays alive until its memory is freed below.
    auto fresh = std::make_unique<Scene>(next->name);
    // Swapped in before the build, so code that asks for the active scene gets the new one.
    std::swap(active_, fresh);
    graveyardScenes_.push_back(std::move(fresh));
    if (next->buildInParts) {
      setUp_ = std::make_unique<SetUp>();
      setUp_->build = next->buildInParts(*active_);
      setUp_->done = std::move(next->done);
      ContinueSetUp();
    } else {
      {
        // The scope closes before `done` runs, so by then the Awakes and OnEnables have been sent.
        ConstructionScope scope;
        if (next->build) next->build(*active_);
      }
      if (next->done) next->done();
    }
  }
  ReleaseDestroyed();
}

// Does at least one piece a call, so even a zero budget makes progress; a piece is never cut short
// and may overrun.
void Engine::ContinueSetUp() {
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double, std::milli>(setUpBudgetMs_);
  do {
    SetUpPiece();
  } while (SetUpLeft() && std::chrono::steady_clock::now() - start < budget);
  if (SetUpLeft()) return;
  // Moved out because the reset frees it; `done` then runs with no set-up active.
  std::function<void()> done = std::move(setUp_->done);
  setUp_.reset();
  if (done) done();
}

bool Engine::SetUpLeft() const {
  return !setUp_->build.Done() || !setUp_->enabling || setUp_->next < setUp_->made.size();
}

void Engine::SetUpPiece() {
  SetUp& s = *setUp_;
  if (!s.build.Done()) {
    // Inside a part, Awake waits as in any build; what the part made joins
    // the list that is awoken once every part has run.
    ++constructionDepth_;
    // The depth is counted by hand because a ConstructionScope would awake this part's components
    // on closing.
    try {
      s.build.Step();
    } catch (...) {
      --constructionDepth_;
      setUp_.reset();  // the scene stays as far as it got, unawoken
      throw;
    }
    --constructionDepth_;
    for (Ref<Component>& c : awakeQueue_) s.made.push_back(std::move(c));
    awakeQueue_.clear();
    return;
  }
  // Then as FlushAwakes does, one component a piece: every Awake, then every OnEnable.
  if (!s.enabling && s.next == s.made.size()) {
    // With three components made, pieces one to three send Awake; the fourth switches over and
    // enables the first, and the sixth enables the last.
    s.enabling = true;
    s.next = 0;
  }
  if (s.next == s.made.size()) return;
  Component* c = s.made[s.next++].Get();
  if (!c) return;
  if (s.enabling) {
    c->SyncActiveState();
  } else {
    c->awakeQueued_ = false;
    if (c->gameObject()->activeInHierarchy()) c->RunAwake();
  }
}

// The due destroys run first because they fill the graveyards emptied next.
void Engine::ReleaseDestroyed() {
  RunDueDestroys();

  graveyardComponents_.clear();
  graveyardObjects_.clear();
  graveyardScenes_.clear();
  CompactComponents();
  active_->Compact();
  persistent_.Compact();
}

void Engine::RunDueDestroys() {
  const double now = Time::timeAsDouble();
  // An OnDestroy may ask for more destroys; those still happen this frame.
  for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
    // At time 10, entries due at 12, 10 and 9 split into 12, which stays, and 10 and 9, which go
    // in the order they were asked for.
    auto split =
        std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                              [&](const DelayedDestroy& d) { return d.at > now + kTimeEpsilon; });
    if (split == destroyQueue_.end()) return;
    std::vector<DelayedDestroy> due(split, destroyQueue_.end());
    destroyQueue_.erase(split, destroyQueue_.end());
    for (const DelayedDestroy& d : due)
      Object::DestroyImmediate(Object::Resolve(d.slot, d.generation));
  }
}

void Engine::Reset() {
  pendingScene_.reset();
  setUp_.reset();
  ForEachSystem([](EngineSystem* s) { s->SceneUnloading(); });
  ForEachSystem([](EngineSystem* s) { s->EngineReset(); });
  // Scenes go before the lists and queues are cleared, so whatever their OnDestroy calls add is
  // swept away too.
  active_->DestroyAll();
  persistent_.DestroyAll();
  active_ = std::make_unique<Scene>("Untitled");
  // A coroutine handle does not own its frame, so each one left must be destroyed explicitly.
  for (auto& [id, st] : routines_)
    if (st->top) st->top.destroy();
  // nextRoutineId_ is not reset, so an old id cannot match a routine started later.
  routines_.clear();
  routineOrder_.clear();
  destroyQueue_.clear();
  startQueue_.clear();
  awakeQueue_.clear();
  graveyardComponents_.clear();
  graveyardObjects_.clear();
  graveyardScenes_.clear();
  components_.clear();
  for (auto& list : passLists_) list.clear();
  holes_ = false;
  accumulator_ = 0;
  fixedSteps_ = 0;
  quitRequested_ = false;
  Time::S() = Time::State{};
}

// ---------------------------------------------------------------- routines

uint64_t Engine::StartRoutine(Behaviour* owner, Routine::Handle handle) {
  uint64_t id = nextRoutineId_++;
  auto state = std::make_unique<RoutineState>();
  state->id = id;
  state->owner = owner;
  owner->routineCount_++;
  state->top = handle;
  state->leaf = handle;
  handle.promise().state = state.get();
  // The map owns the state by pointer, so this reference survives a rehash when the routine starts
  // others.
  RoutineState& s = *state;
  routines_.emplace(id, std::move(state));
  routineOrder_.push_back(id);
  Resume(s);
  // A routine that finishes or is stopped before its first wait is freed at once; the returned id
  // then names nothing.
  if (s.done || s.cancelled) FreeRoutine(id);
  return id;
}

void Engine::Resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.until = nullptr;
  // Tells FreeRoutine that the coroutine is on the stack and must not be destroyed yet.
  s.running = true;
  s.leaf.resume();
  s.running = false;
}

void Engine::SuspendRoutine(RoutineState& s, WaitKind kind, double seconds,
                            std::function<bool()> until) {
  s.wait = kind;
  s.until = std::move(until);
  // Each kind notes the counter its phase compares with; fixed steps need their own, since one
  // frame may run several or none.
  switch (kind) {
    case WaitKind::Seconds:
      s.resumeAt = Time::timeAsDouble() + seconds;
      break;
    case WaitKind::FixedStep:
      s.frameMark = fixedSteps_;
      break;
    case WaitKind::EndOfFrame:
      s.frameMark = endOfFramePasses_;
      break;
    default:
      s.frameMark = Time::frameCount();
      break;
  }
}

void Engine::ResumeRoutines(WaitKind phase) {
  // A wait begun in Update at count 9 sees 10 here and resumes this frame; one begun during this
  // pass notes 10 and is held back.
  if (phase == WaitKind::EndOfFrame) endOfFramePasses_++;
  // A copy, since a resumed routine may start or stop others; new ones are not visited in this
  // pass, stopped ones fail the lookup.
  std::vector<uint64_t> order = routineOrder_;
  const uint64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  for (uint64_t id : order) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    RoutineState& s = *it->second;
    if (s.cancelled || s.done || s.running) continue;
    bool ready = false;
    if (phase == WaitKind::FixedStep) {
      // A wait begun in the FixedUpdate of step 5 notes 5, so it is passed over after that step
      // and resumes after step 6.
      ready = s.wait == WaitKind::FixedStep && fixedSteps_ > s.frameMark;
    } else if (phase == WaitKind::EndOfFrame) {
      // One that suspends during this very pass waits for the next frame's.
      ready = s.wait == WaitKind::EndOfFrame && s.frameMark < endOfFramePasses_;
    } else {
      switch (s.wait) {
        case WaitKind::NextFrame:
          ready = frame > s.frameMark;
          break;
        case WaitKind::Seconds:
          ready = now + kTimeEpsilon >= s.resumeAt;
          break;
        case WaitKind::Until:
          // The condition is polled once per frame, after the Updates; an empty one is ready at
          // once.
          ready = !s.until || s.until();
          break;
        default:
          break;
      }
    }
    if (!ready) continue;
    Resume(s);
    if (s.done || s.cancelled) FreeRoutine(id);
  }
}

void Engine::FreeRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second->running) {
    it->second->cancelled = true;  // freed once its resume returns
    return;
  }
  // The entry is erased before the frame is destroyed, because destructors of the routine's locals
  // may call back into the engine.
  std::coroutine_handle<> top = it->second->top;
  if (Behaviour* owner = it->second->owner) owner->routineCount_--;
  routines_.erase(it);
  routineOrder_.erase(std::remove(routineOrder_.begin(), routineOrder_.end(), id),
                      routineOrder_.end());
  if (top) top.destroy();
}

void Engine::StopRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // When a routine stops itself, FreeRoutine returns early and whoever resumed it frees it
  // afterwards.
  it->second->cancelled = true;
  FreeRoutine(id);
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
  // Most behaviours run no routine; skip the walk over all of them.
  if (!owner || owner->routineCount_ == 0) return;
  // Ids are collected first because StopRoutine erases from the map being walked.
  std::vector<uint64_t> ids;
  for (auto& [id, s] : routines_)
    if (s->owner == owner) ids.push_back(id);
  for (uint64_t id : ids) StopRoutine(id);
}

bool Engine::IsRoutineRunning(uint64_t id) const {
  auto it = routines_.find(id);
  // A routine that stopped itself counts as not running even before it is freed.
  return it != routines_.end() && !it->second->done && !it->second->cancelled;
}

}  // namespace dr
