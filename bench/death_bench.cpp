// A crowd's deaths: 500 monsters dying at once (a blast in a wave, a wave
// drilled through) and the frames their death effects play over, updated
// and drawn by the game's CPU renderer at 1280 x 720 with one thread, the
// camera as high as the game's (16 rows). One iteration makes the 500
// effects and plays 36 frames of 1/60 s (0.6 s, past the effect's end);
// "frames/s" is the rate those frames run at.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFactory.h"
#include "support/SourcePaths.h"

namespace {

constexpr int kDeaths = 500;
constexpr int kFrames = 36;

void BM_FiveHundredDeaths(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  dr::Engine::Get().Reset();
  dr::SpriteAtlas::Reset();
  dr::SoftwareRenderDevice device(1280, 720, 1);
  MonsterArt::Paint();
  dr::SpriteAtlas::Build(device);
  dr::Graphics::SetDevice(&device);
  MonsterFactory::Register(MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json")));
  dr::GameObject* eye = dr::GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->AddComponent<dr::Camera>()->orthographicSize = 8;
  const dr::Template die(MonsterFactory::kDie);
  for (auto _ : state) {
    // A crowd over the whole view: 25 columns of 20.
    for (int i = 0; i < kDeaths; ++i)
      dr::Instantiate(die, {-13.f + (i % 25) * 1.05f, -7.f + (i / 25) * 0.7f, 0}, 0);
    for (int f = 0; f < kFrames; ++f) {
      dr::Engine::Get().Frame(1 / 60.);
      dr::RenderSystem::Get().DrawFrame(device);
    }
    state.PauseTiming();
    for (dr::GameObject* go : dr::Engine::Get().FindObjects(
             [](dr::GameObject* g) { return g->name == MonsterFactory::kDie; }))
      dr::Object::DestroyImmediate(go);
    dr::Engine::Get().Frame(1 / 60.);
    state.ResumeTiming();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                                  benchmark::Counter::kIsRate);
  dr::Engine::Get().Reset();
  dr::Graphics::SetDevice(nullptr);
  dr::SpriteAtlas::Reset();
}
BENCHMARK(BM_FiveHundredDeaths)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
