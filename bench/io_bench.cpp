// Cost of saving and loading one band of the world: 400 tile records
// (10 rows of 40 cells) as JSON, written atomically and read back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/WorkerPool.h"

namespace {

// Times the JSON round trip of one band in stages, so that text conversion can be told apart from
// disk cost. MakeBand builds the same 400-tile record for each benchmark, and the Fields() lists
// tie JSON names to members for ToJson and ParseRecord. BM_BandToJson and BM_BandParse stay in
// memory, while the save, load and worker benchmarks go through files in a BenchFolder that lasts
// as long as the benchmark function.
struct BenchTile {
  int oreId = 0;
  int life = -1;
  int x = 0;
  int y = 0;
  bool hidden = true;
  float crack = 0;
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("oreId", &BenchTile::oreId), dr::Field("life", &BenchTile::life),
                         dr::Field("x", &BenchTile::x), dr::Field("y", &BenchTile::y),
                         dr::Field("hidden", &BenchTile::hidden),
                         dr::Field("crack", &BenchTile::crack));
  }
};

struct BenchBand {
  int band = 0;
  double createdAt = 0;
  std::vector<BenchTile> list;
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("band", &BenchBand::band),
                         dr::Field("createdAt", &BenchBand::createdAt),
                         dr::Field("list", &BenchBand::list));
  }
};

BenchBand MakeBand() {
  BenchBand band;
  band.band = 12;
  band.createdAt = 1234.5678901;
  for (int i = 0; i < 400; ++i) {
    BenchTile t;
    // Every seventh tile holds ore, with ids 1 to 5: i = 7 gives 3, i = 14 gives 5, and i = 8
    // gives 0.
    t.oreId = i % 7 == 0 ? (i % 5) + 1 : 0;
    t.life = i % 3 == 0 ? 0 : 10 + i % 40;
    t.x = i % 40;
    // Ten rows going down from y = -110 (i = 0 to 39) to y = -119 (i = 360 to 399).
    t.y = -(110 + i / 40);
    t.hidden = i % 2 == 0;
    t.crack = static_cast<float>(i) * 0.013f;
    band.list.push_back(t);
  }
  return band;
}

// A folder on the same disk as the data folder would be, so fsync costs count.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "deeprig-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer; the
    // result points into that buffer and is copied to path_ before pattern goes away.
    const char* made = mkdtemp(pattern.data());
    path_ = made ? made : ".";
    dr::Log::SetConsoleLevel(spdlog::level::warn);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(int i) const { return path_ + "/Json_Maps_mapto" + std::to_string(i) + ".json"; }

 private:
  std::string path_;
};

void BM_BandToJson(benchmark::State& state) {
  BenchBand band = MakeBand();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = dr::ToJson(band);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BandToJson);

void BM_BandSaveAtomic(benchmark::State& state) {
  BenchFolder folder;
  BenchBand band = MakeBand();
  const std::string file = folder.File(12);
  for (auto _ : state) {
    // ToJson runs inside the timed loop, so the figure is serialising plus writing.
    if (!dr::FileSystem::WriteTextAtomic(file, dr::ToJson(band)))
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BandSaveAtomic)->Unit(benchmark::kMicrosecond);

void BM_BandParse(benchmark::State& state) {
  const std::string text = dr::ToJson(MakeBand());
  for (auto _ : state) {
    auto band = dr::ParseRecord<BenchBand>(text);
    if (!band) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(band);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BandParse)->Unit(benchmark::kMicrosecond);

void BM_BandLoad(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = folder.File(12);
  dr::FileSystem::WriteTextAtomic(file, dr::ToJson(MakeBand()));
  for (auto _ : state) {
    auto text = dr::FileSystem::ReadText(file);
    // A failed read becomes an empty optional too, so the one check below covers both reading and
    // parsing.
    auto band = text ? dr::ParseRecord<BenchBand>(*text) : std::nullopt;
    if (!band) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(band);
  }
}
BENCHMARK(BM_BandLoad)->Unit(benchmark::kMicrosecond);

// Eight bands saved at once on the worker pool, as when the player leaves
// the game with a full window of bands in memory.
void BM_EightBandsSavedOnWorkers(benchmark::State& state) {
  BenchFolder folder;
  BenchBand band = MakeBand();
  // Declared after folder, so the pool is destroyed first, while the directory still exists.
  dr::WorkerPool pool;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      std::string file = folder.File(i);
      std::string text = dr::ToJson(band);  // serialised on the caller, as the game must
      // The job may run after this loop pass has ended, so it owns its path and text instead of
      // referring to the locals.
      pool.Submit(file,
                  [file, text = std::move(text)] { dr::FileSystem::WriteTextAtomic(file, text); });
    }
    // Waiting inside the timed loop makes the figure cover the writes and not just the queueing,
    // and keeps one iteration's jobs from overlapping the next one's on the same eight files.
    pool.WaitIdle();
  }
}
BENCHMARK(BM_EightBandsSavedOnWorkers)->Unit(benchmark::kMicrosecond);

}  // namespace
