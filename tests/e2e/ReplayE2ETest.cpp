// Recorded sessions played again: a planted difference is named at its
// frame, the ring a run keeps by itself plays too, a recording never replays
// over another game's saves, and a crash leaves its log and replay behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "GameRun.h"

namespace {

using e2e::json;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test first runs the game so that it leaves a recording, a ring or a crash folder, then
// plays that back through ReplayCheck() or feeds it to another start. What a later step reads was
// left in Data() or Out() by an earlier one, so the order of the runs inside a test matters.
// Planted() needs a finished Run(), because it edits a copy of the session that run recorded.
class ReplayE2ETest : public e2e::GameRun {
 protected:
  /// The recording with `from` replaced by `to` on the first line holding it
  /// (from `last` lines, the last such line), written beside it.
  std::string Planted(const std::string& from, const std::string& to, bool last) const {
    std::ifstream in(Recording());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The line count stands for "not found yet". Without `last` only the first match can replace
    // it; with `last` every later match overwrites the one before.
    size_t hit = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(from) != std::string::npos && (last || hit == lines.size())) hit = i;
    EXPECT_LT(hit, lines.size()) << from;
    // EXPECT_LT above doesn't stop the function, so this guard keeps a missing `from` from
    // indexing past the end. Only the first occurrence within the line is replaced.
    if (hit < lines.size()) lines[hit].replace(lines[hit].find(from), from.size(), to);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return dir.Write("planted.txt", text);
  }
};

TEST_F(ReplayE2ETest, APlantedDifferenceIsNamedWithItsFrameAndFailsTheCheck) {
  auto run = Run(Script("vehicle_dig.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  // The untouched recording has to pass first; otherwise a failure below could not be put down to
  // the planted edit.
  ExpectReplays();
  struct Case {
    const char* what;
    std::string from, to;
    bool last;
    std::string message;  // a regular expression
  };
  // "seed=7" matches because Run() passes --seed 7. In the second case the edit goes into the
  // recording, so the message gives the planted 7 as recorded and the game's own 0 as replayed.
  const Case cases[] = {
      {"another seed", "seed=7", "seed=8", false,
       "script line [0-9]+: the replay differs after frame 1: random: the sequence differs"},
      {"another cargo in the last state", "\"goldCoin\":0", "\"goldCoin\":7", true,
       "the replay differs after frame [0-9]+: player.goldCoin: recorded 7, replayed 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Planted() rereads the untouched session each time, so the edits don't add up, although both
    // cases write the same planted.txt.
    auto check = ReplayCheck(Planted(c.from, c.to, c.last));
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_TRUE(std::regex_search(check.err, std::regex(c.message))) << check.err;
  }
}

TEST_F(ReplayE2ETest, TheRingARunKeepsByItselfPlaysAgainAndTheNextRunKeepsItAside) {
  // No --seed: the run takes one from the system, and its ring names it.
  const std::vector<std::string> args{
      "--headless", "--data-dir", Data(),         "--script", Script("economy_service_new.txt"),
      "--size",     "320x180",    "--frame-time", "0.05"};
  // Started directly because Run() would add --seed and --record. No session.txt exists here, so
  // the checks below must name the ring's folder.
  auto run = dr::test::RunProcess(dr::test::GameBinary(), args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(dr::test::ReadFile(Data() + "/deeprig.log"),
              HasSubstr("the last minutes of this session are kept in " + Data() + "/replay"));
  auto check = ReplayCheck(Data() + "/replay");
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_THAT(check.out, HasSubstr("the same state"));

  // A second start on the same data folder is what moves the first ring to replay-previous; two
  // frames are enough.
  auto again = dr::test::RunProcess(
      dr::test::GameBinary(),
      {"--headless", "--data-dir", Data(), "--script", dir.Write("title.txt", "frames 2\n")});
  ASSERT_EQ(again.status, 0) << again.err;
  check = ReplayCheck(Data() + "/replay-previous");
  EXPECT_EQ(check.status, 0) << "the previous run's ring was kept whole: " << check.err;
}

TEST_F(ReplayE2ETest, ARecordingWithSavesNeverReplaysOverAnotherGamesSaves) {
  WriteSave("Player_data", R"j({"version":2,"coin":123,"space":"(20.50, 1.00, 0.00)"})j");
  auto run = Run(Script("vehicle_continue.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectReplays();
  // Read after the first run, which may itself have saved, so the comparison covers only the
  // refused start.
  const std::string before = dr::test::ReadFile(SaveFile("Player_data"));
  // Given as --script, the recording would play in the live Data() folder, unlike --replay-check,
  // which uses a scratch one. The refusal exits with 2, distinct from the 1 of a differing replay.
  auto over = dr::test::RunProcess(dr::test::GameBinary(),
                                   {"--headless", "--data-dir", Data(), "--script", Recording()});
  EXPECT_EQ(over.status, 2);
  EXPECT_THAT(over.err, HasSubstr("the recording brings its own saves"));
  EXPECT_EQ(dr::test::ReadFile(SaveFile("Player_data")), before) << "the saves are left alone";
}

TEST_F(ReplayE2ETest, AFatalSignalLeavesTheLogsLastLinesAndAReplayAndTheNextStartSaysWhere) {
  // The dump tells the parent that the dig is under way, and the huge last wait keeps the game
  // running until the signal comes.
  const std::string script = dir.Write("long.txt",
                                       "click NewGame\nframes 103\nwait 4\nclick CloseChat\n"
                                       "key down S\nkey down Space\nwait 3\n"
                                       "dump " +
                                           Out() + "/deep.json\nwait 100000\n");
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Named locals keep the c_str() pointers valid until execl has taken them.
    const std::string binary = dr::test::GameBinary(), data = Data();
    execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "3",
          "--size", "320x180", "--frame-time", "0.05", "--script", script.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the forked copy without running the test program's
    // exit handlers or flushing its buffers a second time.
    _exit(127);
  }
  // Must stop the test when fork returns -1: kill(-1, ...) further down would signal every process
  // this user may signal.
  ASSERT_GT(pid, 0);
  // Until the run is well into its dig (or gives up after a minute).
  for (int i = 0; i < 600 && !fs::exists(Out() + "/deep.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGSEGV);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // True only if the signal itself ended the process; a handler that wrote its files and then
  // called exit would fail here.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the run";
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string crash = Data() + "/crash";
  EXPECT_THAT(dr::test::ReadFile(crash + "/crash.txt"), HasSubstr("SIGSEGV"));
  EXPECT_THAT(dr::test::ReadFile(crash + "/log-tail.txt"), HasSubstr("[info]"));

  // The next start: one tip, at the title, naming the folder.
  auto next = Run(dir.Write("title.txt", "frames 2\ndump " + Out() +
                                             "/title.json\nframes 300\n"
                                             "dump " +
                                             Out() + "/later.json\n"),
                  Quick());
  ASSERT_EQ(next.status, 0) << next.err;
  // Comparing the whole array also proves that no other tip is shown.
  EXPECT_EQ(Dump("title.json")["tips"],
            json::array({"上次运行意外中止，日志和回放已保存在：" + crash}));
  EXPECT_TRUE(fs::exists(crash + "/crash-reported.txt"));
  auto check = ReplayCheck(crash + "/replay.txt");
  EXPECT_EQ(check.status, 0) << "the crashed run plays again as far as it was kept: " << check.err;

  // A third start on the same folder: the crash files are still there, yet the tip must not come
  // back.
  auto third = Run(dir.Write("title2.txt", "frames 2\ndump " + Out() + "/title2.json\n"), Quick());
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_TRUE(Dump("title2.json")["tips"].empty()) << "said once";
}

}  // namespace

namespace {

TEST_F(ReplayE2ETest, AWindowsResizeIsPlayedAtItsNewSize) {
  // Quick() starts at 320x180, so a picture of 400x240 can only come from the resize. The frame in
  // between lets the new size be drawn before the screenshot.
  auto run = Run(dir.Write("resize.txt", "frames 1\nresize 400 240\nframes 1\nscreenshot " + Out() +
                                             "/resized.png\n"),
                 Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  dr::Image shot;
  std::string error;
  ASSERT_TRUE(dr::LoadPng(Out() + "/resized.png", shot, &error)) << error;
  EXPECT_EQ(shot.width, 400);
  EXPECT_EQ(shot.height, 240);
}

}  // namespace
