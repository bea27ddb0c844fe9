// Cost of one fixed step of the physics world with 200 dynamic boxes on a
// chunked chain floor (like the vehicle, pickups and monsters on terrain).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using dr::ChainCollider2D;

void BuildPile() {
  dr::Engine::Get().Reset();
  auto* floor = dr::GameObject::Create("Terrain")->AddComponent<ChainCollider2D>();
  std::vector<ChainCollider2D::Chain> chains;
  for (int chunk = 0; chunk < 4; ++chunk) {
    ChainCollider2D::Chain c;
    float right = 10.f * (chunk + 1), left = 10.f * chunk;
    c.points = {{right, 0}, {left, 0}};
    c.prevGhost = dr::Vector2{right + 1, 0};
    c.nextGhost = dr::Vector2{left - 1, 0};
    chains.push_back(c);
  }
  // Walls keep the pile on the floor.
  chains.push_back({{{0, 0}, {0, 30}}, false, {}, {}});
  chains.push_back({{{40, 30}, {40, 0}}, false, {}, {}});
  floor->SetChains(chains);
  for (int i = 0; i < 200; ++i) {
    dr::GameObject* go = dr::GameObject::Create("Crate");
    go->transform()->SetPosition(
        {1.f + static_cast<float>(i % 20) * 1.9f, 1.f + static_cast<float>(i / 20) * 1.2f});
    go->AddComponent<dr::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    go->AddComponent<dr::Rigidbody2D>();
  }
}

// The first two and a half seconds: the boxes fall, land and pile up.
void BM_PhysicsStep200BodiesFalling(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  constexpr int kPhase = 125;
  int step = 0;
  BuildPile();
  for (auto _ : state) {
    if (step == kPhase) {
      state.PauseTiming();
      BuildPile();
      step = 0;
      state.ResumeTiming();
    }
    dr::Engine::Get().Frame(dr::Time::kFixedDelta);
    ++step;
  }
  state.SetItemsProcessed(state.iterations());
  dr::Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStep200BodiesFalling)->Unit(benchmark::kMicrosecond);

// Kept awake and sliding: every box gets a sideways push each step.
void BM_PhysicsStep200BodiesSliding(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  BuildPile();
  for (int i = 0; i < 200; ++i) dr::Engine::Get().Frame(dr::Time::kFixedDelta);
  std::vector<dr::Rigidbody2D*> bodies;
  for (dr::GameObject* go : dr::Engine::Get().ActiveScene().AllObjects())
    if (auto* rb = go->GetComponent<dr::Rigidbody2D>()) bodies.push_back(rb);
  float sign = 1;
  for (auto _ : state) {
    sign = -sign;
    for (dr::Rigidbody2D* rb : bodies) rb->AddForce({sign * 20.f, 0});
    dr::Engine::Get().Frame(dr::Time::kFixedDelta);
  }
  state.SetItemsProcessed(state.iterations());
  dr::Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStep200BodiesSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
