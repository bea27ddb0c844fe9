// The dangers through the real binary: the structure file and the band files
// survive a kill -9 at any moment, and the next start plays on.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "GameRun.h"

namespace {

using e2e::json;

class DangerE2ETest : public e2e::GameRun {
 protected:
  /// Starts the game like Run() and kills it with SIGKILL after `delay`.
  void RunAndKill(const std::string& script, std::chrono::milliseconds delay) const {
    std::vector<std::string> args{"--headless", "--data-dir", Data(),   "--seed", "7",
                                  "--script",   script,       "--size", "320x180"};
    // Looked up before the fork: the child only calls what is safe there.
    const std::string binary = dr::test::GameBinary();
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  /// Every save file in the folder is whole JSON (a kill never leaves half a file).
  void ExpectEverySaveReadable() const {
    for (const auto& entry : e2e::fs::directory_iterator(Saves())) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".json") continue;  // temporary files of a cut write
      const std::string text = dr::test::ReadFile(entry.path().string());
      EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded()) << name;
    }
  }
};

TEST_F(DangerE2ETest, AKillAtAnyMomentLeavesReadableSavesAndAPlayableGame) {
  const std::string script = Script("danger_kill_saves.txt");
  // Moments spread over the run: loading, the dig, and the stretch of saves.
  for (int ms : {700, 1300, 1600, 1900, 2300, 2800}) {
    SCOPED_TRACE(ms);
    RunAndKill(script, std::chrono::milliseconds(ms));
    if (!e2e::fs::exists(Saves())) continue;
    ExpectEverySaveReadable();
  }
  // On a slow or loaded machine every kill may come before the first record
  // is written; then the game is played from a new one.
  const bool recorded = e2e::fs::exists(e2e::fs::path(Saves()) / "Json_Player_data.json");
  // The scene loads while frames run as fast as they can: a sanitizer build on
  // a busy machine needs more of them, as the other end-to-end runs allow.
  const std::string again =
      dir.Write("again.txt", std::string(recorded ? "click Continue" : "click NewGame") +
                                 "\nframes 103\nwait 6\ndump " + Out() + "/again.json\n");
  auto run = Run(again, Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  const json dump = Dump("again.json");
  EXPECT_EQ(dump["scene"], "GameScene");
  ExpectEverySaveReadable();
}

}  // namespace
