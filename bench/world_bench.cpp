// The streamed world's costs: creating a band's records, writing and reading
// a band file, the main loop's share of a drop, and streaming steps.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "WorldBench.h"
#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Engine.h"
#include "world/MapManger.h"

namespace {

struct World : dr::bench::WorldBench {
  World() : WorldBench("deeprig-world-bench") {}
  MapItemAssets SampleBand(int b) {
    MapItemAssets band;
    band.groupIndex = b;
    for (int i = 0; i < 400; ++i) {
      ItemAssets cell;
      map->FillNewCell(cell, 10 * b + i / 40);
      band.tileItems.push_back(cell);
    }
    return band;
  }
};

void BM_CreateBandRecords(benchmark::State& state) {
  World w;
  int b = 1;
  for (auto _ : state) {
    std::vector<ItemAssets> cells;
    cells.reserve(400);
    for (int i = 0; i < 400; ++i) {
      ItemAssets cell;
      w.map->FillNewCell(cell, 10 * b + i / 40);
      cells.push_back(cell);
    }
    benchmark::DoNotOptimize(cells.data());
    // Cycles through bands 1 to 400 (400 % 400 + 1 is 1 again), so the cost is averaged over rows
    // 10 to 4009 and not taken at one depth.
    b = b % 400 + 1;
  }
}
BENCHMARK(BM_CreateBandRecords)->Unit(benchmark::kMicrosecond);

void BM_SerialiseAndWriteBand(benchmark::State& state) {
  World w;
  MapItemAssets band = w.SampleBand(3);
  for (auto _ : state) JsonUtil::instance().Save("Maps_mapto3", band);
}
BENCHMARK(BM_SerialiseAndWriteBand)->Unit(benchmark::kMicrosecond);

void BM_ReadAndParseBand(benchmark::State& state) {
  World w;
  // Saved once before the loop, so the timed part only loads.
  JsonUtil::instance().Save("Maps_mapto3", w.SampleBand(3));
  for (auto _ : state)
    benchmark::DoNotOptimize(JsonUtil::instance().Load<MapItemAssets>("Maps_mapto3"));
}
BENCHMARK(BM_ReadAndParseBand)->Unit(benchmark::kMicrosecond);

// What the main loop pays when a band is dropped: the snapshot and the hand-off.
void BM_DropMainLoopShare(benchmark::State& state) {
  World w;
  MapItemAssets band = w.SampleBand(3);
  for (auto _ : state) {
    band.SaveAsset();
    // The wait for the write is left out of the timing, and it stops writes from piling up behind
    // later passes.
    state.PauseTiming();
    Loom::WaitForWorkers();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropMainLoopShare)->Unit(benchmark::kMicrosecond);

void BM_StreamingStepWithNothingToDo(benchmark::State& state) {
  World w;
  w.watched->transform()->SetPosition({20, -25, 0});
  // Twenty frames of 0.02 s give the streaming 0.4 s of game time to settle around the vehicle. It
  // does not move afterwards, so the timed calls should find no new band to load.
  for (int i = 0; i < 20; ++i) dr::Engine::Get().Frame(0.02);
  for (auto _ : state) w.map->LoadMapItemAssets();
}
BENCHMARK(BM_StreamingStepWithNothingToDo)->Unit(benchmark::kMicrosecond);

// CPU time of the calling thread alone: work on other threads and time spent asleep do not count.
// 2 s and 500,000 ns give 2,000,500.
double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// Fixed steps while the vehicle goes down through new bands, in CPU time of
// the main thread: the worst step against a steady one (drawing is spread
// over ten steps per band, band files are written on workers).
void BM_FixedStepsWhileDescending(benchmark::State& state) {
  World w;
  std::vector<double> steps;
  float y = -5;
  for (auto _ : state) {
    w.watched->transform()->SetPosition({20, y, 0});
    // Quarters are exact in a float at these depths, so y gathers no rounding error over the
    // 40,000 steps.
    y -= 0.25f;  // about 12 tiles per second at 50 steps per second
    const double t0 = ThreadCpuMicros();
    dr::Engine::Get().Frame(0.02);
    steps.push_back(ThreadCpuMicros() - t0);
  }
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  // Takes the sample at the rank rounded down, without interpolation. With 40,000 steps, 0.5 gives
  // index 19,999 and 0.99 gives index 39,599. There must be at least one sample, since size() - 1
  // would wrap around on an empty list.
  auto at = [&](double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = sorted.back();
  state.counters["bands_in_memory"] = static_cast<double>(w.map->LoadedMapItemAssets.size());
}
// A fixed count makes each run cover the same 10,000 units of descent, so the percentiles and the
// maximum can be compared between runs.
BENCHMARK(BM_FixedStepsWhileDescending)->Iterations(40000)->Unit(benchmark::kMicrosecond);

// Memory after visiting 1,000 bands: only the bands in range stay.
void BM_ThousandBandsVisited(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    for (int b = 1; b <= 1000; ++b) {
      w.watched->transform()->SetPosition({20, -10.f * b + 5, 0});
      // Eleven steps at each stop, one more than the ten a band's drawing is spread over.
      for (int i = 0; i < 11; ++i) dr::Engine::Get().Frame(0.02);
    }
  }
  size_t chunks = w.map->tilemap->ChunkCount() + w.map->oreTilemap->ChunkCount() +
                  w.map->xiaoTilemap->ChunkCount();
  state.counters["bands_in_memory"] = static_cast<double>(w.map->LoadedMapItemAssets.size());
  state.counters["tile_chunks"] = static_cast<double>(chunks);
  state.counters["objects"] = static_cast<double>(dr::Engine::Get().ActiveScene().ObjectCount());
}
// One pass already visits all the bands. A second would start again at the top with the first
// pass's files on disk and measure something else.
BENCHMARK(BM_ThousandBandsVisited)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
