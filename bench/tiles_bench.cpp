// Tile costs: preparing a frame's tile quads for the world in view (three
// bands of 40x10 world tiles on the terrain, ore and crack layers), tracing
// and rebuilding the colliders of one chunk after one cell changed.
#include <benchmark/benchmark.h>

#include <vector>

#include "NullDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteBatch.h"
#include "engine/tiles/RuleTile.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "engine/tiles/TileOutline.h"

namespace {

using namespace dr;

using bench::NullDevice;

Sprite MakeSprite(float x) {
  Sprite s;
  s.texture = 1;
  s.rect = {x, 0, 16, 16};
  return s;
}

constexpr int kColumns = 40;   // world tiles across
constexpr int kBandRows = 10;  // world rows per band
constexpr int kBands = 3;

/// The world in view: terrain at half-unit cells (a rule tile), ores turned
/// toward open space, cracks; a tunnel dug along the middle band.
struct ThreeBands {
  Sprite full = MakeSprite(0), edge = MakeSprite(16), outer = MakeSprite(32),
         inner = MakeSprite(48), ore = MakeSprite(64), crack = MakeSprite(80);
  RuleTile ground;
  Tile oreTile{&ore}, crackTile{&crack};
  TileLayer *terrain, *ores, *cracks;
  std::vector<TileLayerRenderer*> renderers;

  ThreeBands() {
    Engine::Get().Reset();
    ground.SetCornerSet({&full, &edge, &outer, &inner});
    terrain = Layer("Terrain", 0.5f);
    ores = Layer("Ore", 1.f);
    cracks = Layer("Crack", 1.f);
    int rows = kBands * kBandRows;
    for (int y = -rows; y < 0; ++y)
      for (int x = 0; x < kColumns; ++x) {
        bool tunnel = y == -15 && x > 3 && x < 36;
        if (!tunnel)
          for (int k = 0; k < 4; ++k)
            terrain->SetTile({2 * x + (k & 1), 2 * y + (k >> 1)}, &ground);
        ores->SetTile({x, y}, &oreTile);
        ores->SetTransformRotation({x, y}, 90.f * (x % 4));
        cracks->SetTile({x, y}, &crackTile);
      }
  }
  ~ThreeBands() { Engine::Get().Reset(); }
  TileLayer* Layer(const char* name, float size) {
    GameObject* o = GameObject::Create(name);
    auto* layer = o->AddComponent<TileLayer>();
    layer->SetCellSize({size, size});
    renderers.push_back(o->AddComponent<TileLayerRenderer>());
    return layer;
  }
};

void BM_PrepareThreeBandsOnThreeLayers(benchmark::State& state) {
  ThreeBands world;
  NullDevice device;
  SpriteBatch batch;
  // A view that holds all three bands: 40 x 30 world units.
  ViewMapping view;
  view.center = {20, -15};
  view.pixelsPerUnit = 16;
  view.viewport = {0, 0, 40 * 16, 30 * 16};
  RenderContext ctx(device, batch, view);
  size_t quads = 0;
  for (auto _ : state) {
    for (TileLayerRenderer* r : world.renderers) r->Draw(ctx);
    quads = batch.PendingQuads();
    batch.Clear();
  }
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_PrepareThreeBandsOnThreeLayers)->Unit(benchmark::kMicrosecond);

/// The same after a cell was dug each frame: its neighbours' rule-tile looks
/// are resolved again on the way.
void BM_PrepareThreeBandsAfterDigging(benchmark::State& state) {
  ThreeBands world;
  NullDevice device;
  SpriteBatch batch;
  ViewMapping view;
  view.center = {20, -15};
  view.viewport = {0, 0, 40 * 16, 30 * 16};
  RenderContext ctx(device, batch, view);
  bool dug = false;
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k)
      world.terrain->SetTile({20 + (k & 1), -40 + (k >> 1)}, dug ? &world.ground : nullptr);
    dug = !dug;
    for (TileLayerRenderer* r : world.renderers) r->Draw(ctx);
    batch.Clear();
  }
}
BENCHMARK(BM_PrepareThreeBandsAfterDigging)->Unit(benchmark::kMicrosecond);

/// Tracing alone: one chunk of dug terrain into outline chains.
void BM_TraceOneChunk(benchmark::State& state) {
  ThreeBands world;
  Vector2Int chunk = TileChunk::ChunkOf({40, -30});
  size_t chains = 0;
  for (auto _ : state) {
    auto out = TileOutline::TraceChunk(*world.terrain, chunk);
    chains = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["chains"] = static_cast<double>(chains);
}
BENCHMARK(BM_TraceOneChunk)->Unit(benchmark::kMicrosecond);

/// The full rebuild after one dug cell: trace the chunk again and replace its
/// body's Box2D chains (a cell in the middle of a chunk, as most are).
void BM_RebuildOneChunkAfterOneCellChange(benchmark::State& state) {
  ThreeBands world;
  PhysicsSystem::Get();
  auto* collider = world.terrain->gameObject()->AddComponent<TileCollider>();
  collider->RebuildNow();
  Vector2Int cell{40, -37};  // inside chunk (2, -3), next to the dug tunnel
  bool dug = false;
  int before = collider->ChunksRebuilt();
  for (auto _ : state) {
    world.terrain->SetTile(cell, dug ? &world.ground : nullptr);
    dug = !dug;
    collider->RebuildNow();
  }
  state.counters["chunks/rebuild"] = static_cast<double>(collider->ChunksRebuilt() - before) /
                                     static_cast<double>(state.iterations());
  state.counters["bodies"] = static_cast<double>(collider->ChunkBodyCount());
}
BENCHMARK(BM_RebuildOneChunkAfterOneCellChange)->Unit(benchmark::kMicrosecond);

}  // namespace
