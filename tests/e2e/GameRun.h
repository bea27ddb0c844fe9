#pragma once
// Runs of the real deeprig binary, headless, driven by the scripts beside
// this file. Each test gets its own scratch folder with a data folder
// (data/, the saves in data/JsonData1) and an output folder (out/) that the
// scripts write their dumps and screenshots to through ${OUT}.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AppTestSupport.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlPng.h"
#include "support/SourcePaths.h"

namespace e2e {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

/// Frames from the click on New game or Continue until the game scene runs:
/// 100 of loading, one held back, one to switch, and one for the record.
constexpr int kLoadFrames = 103;

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(dr::test::GameBinary())) GTEST_SKIP() << "build the deeprig target first";
    fs::create_directories(Data());
    fs::create_directories(Out());
  }

  std::string Data() const { return dir / "data"; }
  std::string Out() const { return dir / "out"; }
  std::string Saves() const { return Data() + "/JsonData1"; }
  std::string SaveFile(const std::string& name) const {
    return Saves() + "/Json_" + name + ".json";
  }
  void WriteSave(const std::string& name, const std::string& text) const {
    fs::create_directories(Saves());
    std::ofstream(SaveFile(name), std::ios::binary) << text;
  }
  /// A save file parsed, or null (with a failure) when it is missing or broken.
  json ReadSave(const std::string& name) const {
    std::string text = dr::test::ReadFile(SaveFile(name));
    json j = json::parse(text, nullptr, false);
    if (text.empty() || j.is_discarded()) {
      ADD_FAILURE() << "no readable save " << name;
      return json();
    }
    return j;
  }

  /// The script `name` from this folder with ${OUT} filled in, plus `more`.
  std::string Script(const std::string& name, const std::string& more = "") const {
    std::string text = dr::test::ReadFile(dr::test::SourceFile("tests/e2e/" + name));
    EXPECT_FALSE(text.empty()) << name;
    for (size_t at; (at = text.find("${OUT}")) != std::string::npos;) text.replace(at, 6, Out());
    return dir.Write(name, text + more);
  }
  /// Runs the game over this test's data folder with a fixed seed. `extra`
  /// options come last (a smaller --size or a longer --frame-time for runs
  /// that do not look at pictures or single frames).
  dr::test::ProcessResult Run(const std::string& script,
                              const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args{"--headless", "--data-dir", Data(),     "--seed",   "7",
                                  "--script",   script,       "--record", Recording()};
    args.insert(args.end(), extra.begin(), extra.end());
    return dr::test::RunProcess(dr::test::GameBinary(), args);
  }
  /// The session the last Run() recorded.
  std::string Recording() const { return dir / "session.txt"; }
  /// Plays the last Run()'s recording again (in a scratch data folder of its
  /// own) and compares its state at every save point and at the end.
  dr::test::ProcessResult ReplayCheck(const std::string& recording = "") const {
    return dr::test::RunProcess(dr::test::GameBinary(),
                                {"--replay-check", recording.empty() ? Recording() : recording});
  }
  /// The last Run() played again reaches the same state.
  void ExpectReplays() const {
    const auto r = ReplayCheck();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, ::testing::HasSubstr("replay-check: the same state"));
  }
  /// Options for runs that check state, not pictures: a small screen and
  /// 20 frames a second, which keeps a run to a few seconds.
  static std::vector<std::string> Quick() { return {"--size", "320x180", "--frame-time", "0.05"}; }

  json Dump(const std::string& name) const {
    std::string text = dr::test::ReadFile(Out() + "/" + name);
    if (text.empty()) {
      ADD_FAILURE() << "no dump " << name;
      return json::object();
    }
    return json::parse(text);
  }
  static std::vector<std::string> Strings(const json& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.get<std::string>());
    return out;
  }
  /// Pieces in a cargo list ([{id, num}, …]).
  static int Pieces(const json& ores) {
    int n = 0;
    for (const auto& o : ores) n += o["num"].get<int>();
    return n;
  }

  /// The band file of band `b` (band 1 holds y = -1 … -10, band 2
  /// y = -11 … -20), parsed, or null when it is missing or unreadable.
  json Band(int b) const {
    std::string text = dr::test::ReadFile(SaveFile("Maps_mapto" + std::to_string(b)));
    json j = json::parse(text, nullptr, false);
    return text.empty() || j.is_discarded() ? json() : j;
  }
  /// The stored life of cell (x, y), y <= -1, from its band file; NAN when
  /// the band file or the record is missing.
  double CellLife(int x, int y) const {
    const int row = -y - 1;
    json band = Band(row / 10 + 1);
    if (band.is_null() || !band.contains("tileItems")) return NAN;
    const json& items = band["tileItems"];
    const size_t index = static_cast<size_t>(40 * (row % 10) + x);
    if (index >= items.size()) return NAN;
    return items[index]["life"].get<double>();
  }

  /// The mean colour of a small square of the screenshot around (x, y).
  dr::Rgba8 Pixel(const std::string& png, int x, int y) const {
    dr::Image shot;
    std::string error;
    if (!dr::LoadPng(Out() + "/" + png, shot, &error)) {
      ADD_FAILURE() << error;
      return {};
    }
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx, ++n) {
        const dr::Rgba8& p = shot.At(x + dx, y + dy);
        r += p.r, g += p.g, b += p.b;
      }
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
            255};
  }
  static int Brightness(dr::Rgba8 c) { return c.r + c.g + c.b; }

  dr::test::ScratchFolder dir;
};

}  // namespace e2e
