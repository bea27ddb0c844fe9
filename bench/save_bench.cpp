// The main loop's share of a save: the snapshots SaveService::SaveAll takes of
// the player record and the world before workers write them. The worker's
// writing is waited for outside the timing. "CPU" is the main thread's
// processor time (what the dump key `saves` calls the cost), "Time" the wall
// clock, longer by whatever kept the thread from a core.
#include <benchmark/benchmark.h>

#include <string>

#include "WorldBench.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "data/PlayerData.h"
#include "data/PlayerRecordFile.h"
#include "engine/core/Engine.h"
#include "engine/io/JsonRecord.h"
#include "world/MapManger.h"

namespace {

// A played game's record: a full hold of many kinds, the components owned,
// items and doors, saved the way the vehicle saves it (text made on the main
// loop, skipped when it did not change).
struct Record {
  PlayerData data;
  std::string saved;
  int saver = 0;
  Record() {
    for (int id = 1; id <= 20; ++id) data.ores.push_back({id, 10 + id});
    for (int id = 1; id <= 25; ++id) data.carComp.push_back({id, "comp_" + std::to_string(id), 3});
    for (int id = 1; id <= 6; ++id) data.sps.push_back({id, 2});
    for (int k = 0; k < 6; ++k)
      data.chuanSongData.push_back({std::to_string(k), "(20.50, -41.00, 0.00)", {}});
    saver = SaveService::Add("record", [this](const SaveService::Request& r) {
      data.space = PlayerData::PositionText({20.5f, -41.f, 0});
      std::string text = dr::ToJson(data);
      if (!r.everything && text == saved) return;
      saved = text;
      Loom::RunAsync([text = std::move(text)] { PlayerRecordFile::Save("Player_data", text); },
                     "Player_data");
    });
  }
  ~Record() { SaveService::Remove(saver); }
};

struct Game : dr::bench::WorldBench {
  Game() : WorldBench("deeprig-save-bench", true) {
    // The rig 41 rows down: bands 4, 5 and 6 in memory and drawn.
    watched->transform()->SetPosition({20, -41, 0});
    for (int i = 0; i < 40; ++i) {
      Loom::WaitForWorkers();
      dr::Engine::Get().Frame(0.02);
    }
    service->SaveAll(SaveReason::Autosave);
    Loom::WaitForWorkers();
  }
  void Dig(int n) {
    // One cell of the band the rig is in, as a drill step would leave it.
    if (ItemAssets* cell = map->FindTileData({n % 40, -41, 0})) cell->life = n % 2 ? 0 : 1;
  }
};

template <typename F>
void Timed(benchmark::State& state, F&& save) {
  for (auto _ : state) {
    save();
    state.PauseTiming();
    Loom::WaitForWorkers();
    state.ResumeTiming();
  }
}

// An autosave after a period of digging: one band and the record changed.
void BM_SaveAfterDigging(benchmark::State& state) {
  Game g;
  Record r;
  int n = 0;
  Timed(state, [&] {
    g.Dig(++n);
    r.data.maxDeep = -n;
    g.service->SaveAll(SaveReason::Autosave);
  });
}
BENCHMARK(BM_SaveAfterDigging)->Iterations(400)->Unit(benchmark::kMicrosecond);

// A transaction at the base: only the record changed.
void BM_SaveAfterASale(benchmark::State& state) {
  Game g;
  Record r;
  int n = 0;
  Timed(state, [&] {
    r.data.coin = ++n;
    g.service->SaveAll(SaveReason::Sale);
  });
}
BENCHMARK(BM_SaveAfterASale)->Iterations(400)->Unit(benchmark::kMicrosecond);

// Nothing changed since the last save.
void BM_SaveUnchanged(benchmark::State& state) {
  Game g;
  Record r;
  Timed(state, [&] { g.service->SaveAll(SaveReason::Autosave); });
}
BENCHMARK(BM_SaveUnchanged)->Iterations(400)->Unit(benchmark::kMicrosecond);

// After a failed write everything is handed again: every band, the
// structure file and the record.
void BM_SaveEverything(benchmark::State& state) {
  Game g;
  Record r;
  Timed(state, [&] {
    g.map->SaveWorld(true);
    r.saved.clear();
    g.service->SaveAll(SaveReason::Autosave);
  });
}
BENCHMARK(BM_SaveEverything)->Iterations(400)->Unit(benchmark::kMicrosecond);

// What a focus loss cost the main loop before: every band handed and the
// structure file written there and then.
void BM_OldFocusLossSave(benchmark::State& state) {
  Game g;
  Record r;
  Timed(state, [&] {
    r.saved.clear();
    g.map->SaveMapItemAssets(true);
    g.map->SaveBuildJsonData();
    g.service->SaveAll(SaveReason::Autosave);
  });
}
BENCHMARK(BM_OldFocusLossSave)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
