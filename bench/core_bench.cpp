// Per-frame cost of the object loop: a frame over many behaviours, a frame
// that destroys many objects, and a frame resuming many routines.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using dr::Engine;
using dr::GameObject;

class Idle : public dr::Behaviour {
 public:
  void FixedUpdate() override { benchmark::ClobberMemory(); }
  void Update() override { benchmark::ClobberMemory(); }
};

void MakeIdle(int n) {
  for (int i = 0; i < n; ++i) GameObject::Create("idle")->AddComponent<Idle>();
}

// One 1/60 s frame (about one fixed step) over `n` objects with one behaviour each.
void BM_CoreFrame(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  Engine::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  MakeIdle(n);
  Engine::Get().Frame(1.0 / 60);  // Start for everyone
  for (auto _ : state) Engine::Get().Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["objects"] = n;
  Engine::Get().Reset();
}
BENCHMARK(BM_CoreFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// `n` objects made, then all destroyed at the end of one frame.
void BM_CoreDestroyFrame(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  Engine::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  MakeIdle(200);  // bystanders that stay
  std::vector<GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    doomed.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::Create("doomed");
      g->AddComponent<Idle>();
      doomed.push_back(g);
    }
    state.ResumeTiming();
    for (GameObject* g : doomed) dr::Object::Destroy(g);
    Engine::Get().Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
  Engine::Get().Reset();
}
BENCHMARK(BM_CoreDestroyFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

dr::Routine Tick() {
  for (;;) co_await dr::NextFrame();
}

// One frame where each of `n` behaviours has a routine waiting for the next frame.
void BM_CoreRoutineFrame(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  Engine::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    GameObject::Create("ticker")->AddComponent<Idle>()->StartCoroutine(Tick());
  Engine::Get().Frame(1.0 / 60);
  for (auto _ : state) Engine::Get().Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  Engine::Get().Reset();
}
BENCHMARK(BM_CoreRoutineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
