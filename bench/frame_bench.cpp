// Whole frames of the real application: the showcase scene (tile layer, 40
// bobbing sprites, a rig, a canvas with a Chinese label, buttons, a stick and
// a dialog) run headless at 1280x720 for 600 frames by a script that holds the
// drill, moves the stick and opens and closes the dialog. The counters are the
// app's own --stats figures (thread CPU milliseconds per frame).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/app/AppTestSupport.h"
#include "engine/core/Log.h"
#include "showcase/Showcase.h"

namespace {

constexpr const char* kScript =
    "press DrillButton\n"
    "stick MoveStick 0.7 0.3\n"
    "frames 200\n"
    "click OpenDialogButton\n"
    "frames 100\n"
    "click DialogOkButton\n"
    "stick MoveStick -0.7 -0.3\n"
    "frames 300\n"
    "release DrillButton\n";

void BM_ShowcaseFrames(benchmark::State& state) {
  dr::Log::SetConsoleLevel(spdlog::level::warn);
  dr::test::ScratchFolder dir;
  std::string script = dir.Write("bench.txt", kScript);
  nlohmann::json stats;
  for (auto _ : state) {
    dr::showcase::RegisterShowcase();
    int status = dr::test::RunApp({"--headless", "--data-dir", dir.Path(), "--seed", "1",
                                   "--script", script, "--stats", dir / "stats.json"},
                                  "Showcase");
    if (status != 0) {
      state.SkipWithError("the showcase run failed");
      return;
    }
    stats = nlohmann::json::parse(dr::test::ReadFile(dir / "stats.json"));
  }
  state.counters["frames"] = stats["frames"].get<double>();
  state.counters["fixed_steps"] = stats["fixed_steps"].get<double>();
  state.counters["peak_rss_mb"] = stats["peak_rss_mb"].get<double>();
  for (const char* part : {"frame_ms", "logic_ms", "render_ms", "cpu_ms"})
    for (const char* k : {"mean", "p50", "p95", "p99", "max"})
      state.counters[std::string(part) + "." + k] = stats[part][k].get<double>();
}
BENCHMARK(BM_ShowcaseFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
