// The title scene, the loading overlay and the in-game menu, played through
// the real deeprig binary, headless, with the scripts beside this file.
// Each run gets its own data folder; the scripts write their dumps and
// screenshots to ${OUT}.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;
namespace fs = std::filesystem;

// The dialog texts are compared whole with what the dump lists, so a change of wording in the game
// has to be made here too.
constexpr const char* kOverwrite = "新游戏会覆盖原来的存档，请确认是否继续！";
constexpr const char* kOldSave =
    "请开始新的游戏，原来的存档数据可能会导致游戏进程混乱，新版更有趣哦！！";
constexpr const char* kUnreadable = "存档无法读取，继续将从新存档开始";
// Asked instead of kUnreadable when a backup can stand in for the record.
constexpr const char* kFromBackup = "存档无法读取，将从上次保存的备份继续";

using TitleE2ETest = e2e::GameRun;

// The buttons' left halves, clear of their labels (1280 x 720 screenshots).
constexpr int kButtonX = 470, kNewGameY = 436, kContinueY = 580;

TEST_F(TitleE2ETest, FirstStartHasNoContinueAndNewGameLoadsOnePercentAFrame) {
  // After the click: one dump per frame until the game scene has taken over.
  std::string frames;
  // Each pass adds one frame and one dump, so pN.json shows the screen N frames after the click.
  // The checks below read p1 to p102.
  for (int i = 1; i <= 103; ++i)
    frames += "frames 1\ndump " + Out() + "/p" + std::to_string(i) + ".json\n";
  auto r = Run(Script("title_first_start.txt", frames));
  ASSERT_EQ(r.status, 0) << r.err;

  json title = Dump("title.json");
  EXPECT_EQ(title["scene"], "LoginScene");
  EXPECT_THAT(Strings(title["buttons"]), Contains("NewGame"));
  EXPECT_THAT(Strings(title["buttons"]), Not(Contains("Continue")));
  EXPECT_EQ(title["labels"]["NewGameText"], "新游戏");
  // The label is still drawn although the button is not among those listed: without a save,
  // Continue is shown but cannot be clicked.
  EXPECT_EQ(title["labels"]["ContinueText"], "继续游戏");
  EXPECT_EQ(title["labels"]["Title"], "深钻");
  EXPECT_TRUE(fs::is_directory(Saves())) << "the title makes the save folder";
  dr::Rgba8 newGame = Pixel("title.png", kButtonX, kNewGameY);
  EXPECT_GT(newGame.r, 200);
  EXPECT_GT(newGame.r, newGame.b + 100) << "New game is the bright orange button";
  dr::Rgba8 dimmed = Pixel("title.png", kButtonX, kContinueY);
  // With a save, the same point must be brighter than 300, so the two states stay well apart.
  EXPECT_LT(Brightness(dimmed), 260)
      << "Continue is dimmed: " << int(dimmed.r) << "," << int(dimmed.g) << "," << int(dimmed.b);

  // 1 … 100, one a frame, no dialog on the way; the cover from 91 on, once.
  int last = 0;
  // The percent is compared with the one before it, so a skipped or repeated step fails at the
  // frame where it happens. The cover count is 0 at 90, becomes 1 at 91 and must stay 1: starting
  // the cover anew each frame would raise it.
  for (int i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    json d = Dump("p" + std::to_string(i) + ".json");
    ASSERT_EQ(d["scene"], "LoginScene");
    ASSERT_TRUE(d["dialogs"].empty());
    ASSERT_EQ(d["loading"]["scene"], "GameScene");
    EXPECT_EQ(d["loading"]["percent"], last + 1);
    last = d["loading"]["percent"].get<int>();
    EXPECT_EQ(d["labels"]["m_Text"], std::to_string(last) + "%");
    EXPECT_EQ(d["loading"]["coverStarts"], last > 90 ? 1 : 0);
  }
  // Frame 101 still belongs to the title, held at 100; the game scene appears in frame 102.
  json held = Dump("p101.json");
  EXPECT_EQ(held["scene"], "LoginScene") << "activation is allowed the frame after 100";
  EXPECT_EQ(held["loading"]["percent"], 100);
  json game = Dump("p102.json");
  EXPECT_EQ(game["scene"], "GameScene");
  EXPECT_TRUE(game["loading"].is_null()) << "the overlay went with the title";
}

TEST_F(TitleE2ETest, NewGameOverASaveAsksAndCancelKeepsTheFiles) {
  const std::string record = R"({"version":2,"coin":4321})";
  // The record lacks most fields on purpose of the comparison below: had the game loaded and saved
  // it again, the text would differ.
  WriteSave("Player_data", record);
  WriteSave("MapItemAssets_3", "[\"band three\"]");
  auto r = Run(Script("title_overwrite_cancel.txt"));
  ASSERT_EQ(r.status, 0) << r.err;

  json asked = Dump("asked.json");
  // Comparing the whole list also proves that a single dialog is open, not a stack of them.
  EXPECT_EQ(Strings(asked["dialogs"]), std::vector<std::string>{kOverwrite});
  EXPECT_EQ(asked["labels"]["NoText"], "取消");
  EXPECT_EQ(asked["labels"]["YesText"], "继续");
  EXPECT_TRUE(asked["loading"].is_null());
  json cancelled = Dump("cancelled.json");
  EXPECT_TRUE(cancelled["dialogs"].empty());
  EXPECT_TRUE(cancelled["loading"].is_null());
  EXPECT_EQ(cancelled["scene"], "LoginScene");
  EXPECT_THAT(Strings(cancelled["buttons"]), Contains("Continue"));
  // Both files are compared byte for byte, the map band as well as the record, since a new game
  // would clear them all.
  EXPECT_EQ(dr::test::ReadFile(SaveFile("Player_data")), record);
  EXPECT_EQ(dr::test::ReadFile(SaveFile("MapItemAssets_3")), "[\"band three\"]");

  // With a save, Continue is the bright blue button, not the dimmed one.
  dr::Rgba8 shown = Pixel("title.png", kButtonX, kContinueY);
  EXPECT_GT(shown.b, shown.r + 60);
  EXPECT_GT(shown.b, 120);
  EXPECT_GT(Brightness(shown), 300) << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
}

TEST_F(TitleE2ETest, ConfirmedNewGameEmptiesTheSaveFolder) {
  WriteSave("Player_data", R"({"version":2,"coin":4321})");
  WriteSave("MapItemAssets_3", "[]");
  WriteSave("MapStructure", "{}");
  auto r = Run(Script("title_overwrite_confirm.txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  json d = Dump("confirmed.json");
  EXPECT_EQ(d["loading"]["scene"], "GameScene");
  // Asserted first, because is_empty throws on a path that does not exist. The folder itself has
  // to survive; just its contents go.
  ASSERT_TRUE(fs::is_directory(Saves()));
  EXPECT_TRUE(fs::is_empty(Saves())) << "record, bands and structures all gone";
}

TEST_F(TitleE2ETest, ContinueWithThisVersionsSaveLoadsWithoutAsking) {
  // The version alone is enough here: a record with the current number and no other field raises
  // no question.
  WriteSave("Player_data", R"({"version":2})");
  auto r = Run(Script("title_continue_current.txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  json d = Dump("continued.json");
  EXPECT_TRUE(d["dialogs"].empty());
  EXPECT_EQ(d["loading"]["scene"], "GameScene");
}

TEST_F(TitleE2ETest, ContinueWithAnOldSaveAsksAndGoesOnWithItWhenTold) {
  WriteSave("Player_data", R"({"version":1,"coin":4321})");
  // The script answers no first and yes afterwards, leaving asked, declined and game dumps. The
  // tests for unreadable and missing records use it too, so a change to its steps touches them
  // all.
  auto r = Run(Script("title_continue_asks.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json asked = Dump("asked.json");
  EXPECT_EQ(Strings(asked["dialogs"]), std::vector<std::string>{kOldSave});
  EXPECT_EQ(asked["labels"]["NoText"], "去开始新游戏");
  EXPECT_EQ(asked["labels"]["YesText"], "依旧继续");
  json declined = Dump("declined.json");
  EXPECT_TRUE(declined["dialogs"].empty());
  // Declining starts no load, neither of the old save nor of a new game, though the button speaks
  // of one; the player is back at the title.
  EXPECT_TRUE(declined["loading"].is_null());
  EXPECT_THAT(Strings(declined["buttons"]), Contains("NewGame"));
  json game = Dump("game.json");
  EXPECT_EQ(game["scene"], "GameScene");
  ASSERT_TRUE(game["player"].is_object()) << "the rig applied the record";
  // The game went on with the old save and wrote it back as this version.
  json saved = json::parse(dr::test::ReadFile(SaveFile("Player_data")));
  // A new record would hold 500 coins, so 4321 shows that the old one was carried over, while the
  // version rose from 1 to 2.
  EXPECT_EQ(saved["coin"], 4321);
  EXPECT_EQ(saved["version"], 2);
}

TEST_F(TitleE2ETest, ContinueWithAnUnreadableSaveAsksAndTheGameKeepsTheFileAside) {
  // Cut off after the colon, so it cannot be parsed. No backup is written beside it, which is why
  // the question is kUnreadable and not kFromBackup.
  const std::string broken = "{\"version\":2,\"coin\":";
  WriteSave("Player_data", broken);
  auto r = Run(Script("title_continue_asks.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Strings(Dump("asked.json")["dialogs"]), std::vector<std::string>{kUnreadable});
  json game = Dump("game.json");
  EXPECT_EQ(game["scene"], "GameScene");
  ASSERT_TRUE(game["player"].is_object());
  EXPECT_EQ(game["player"]["coin"], 500) << "a new record instead of the unreadable one";
  EXPECT_EQ(dr::test::ReadFile(SaveFile("Player_data") + ".bad"), broken)
      << "what the player had is kept, not overwritten";
}

TEST_F(TitleE2ETest, ContinueOverAnUnreadableSaveSaysTheBackupWillBeUsedAndPlaysOnFromIt) {
  const std::string broken = "{\"version\":2,\"coin\":";
  WriteSave("Player_data", broken);
  WriteSave("Player_data_backup", R"({"version":2,"coin":4321})");
  // The game reads the record on a worker; paced as a played game is, its
  // 110 frames leave that worker the time a player's frames would.
  std::vector<std::string> args = Quick();
  args.insert(args.end(), {"--pace", "200"});
  auto r = Run(Script("title_continue_asks.txt"), args);
  ASSERT_EQ(r.status, 0) << r.err;
  json asked = Dump("asked.json");
  EXPECT_EQ(Strings(asked["dialogs"]), std::vector<std::string>{kFromBackup});
  EXPECT_EQ(asked["labels"]["NoText"], "取消");
  EXPECT_EQ(asked["labels"]["YesText"], "继续");
  EXPECT_TRUE(Dump("declined.json")["dialogs"].empty());
  json game = Dump("game.json");
  EXPECT_EQ(game["scene"], "GameScene");
  ASSERT_TRUE(game["player"].is_object());
  // Neither the 500 of a new record nor anything in the broken file could give this number.
  EXPECT_EQ(game["player"]["coin"], 4321) << "the backup's record, as the question said";
  // The broken record is kept aside even though the backup replaces it.
  EXPECT_EQ(dr::test::ReadFile(SaveFile("Player_data") + ".bad"), broken);
}

// Whatever stands where the record belongs (nothing, a folder, a FIFO, a link
// to nowhere), a backup holding the progress is offered and played on from;
// the band files stay as they were.
TEST_F(TitleE2ETest, ARecordThatIsNoFileIsReplacedByItsBackup) {
  // The function receives the path of the record and puts the obstacle there, after the backup and
  // the band file have been written.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // Each obstacle defeats a simple check. The folder is not empty, so a plain remove fails on it.
  // Opening a FIFO to read blocks until someone writes. A link to nowhere counts as absent when
  // followed, yet its name is taken.
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".nowhere", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so both folders are cleared: an obstacle or a kept-aside file
    // must not reach the next case, nor an old dump pass for a new one. Out() is made again at
    // once, ready for the script's dumps.
    fs::remove_all(Data());
    fs::remove_all(Out());
    fs::create_directories(Out());
    WriteSave("Player_data_backup", R"({"version":2,"goldCoin":990,"maxDeep":-109})");
    WriteSave("Maps_mapto5", R"({"kept":true})");
    c.make(SaveFile("Player_data"));
    auto r = Run(Script("title_continue_asks.txt"), Quick());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Strings(Dump("asked.json")["dialogs"]), std::vector<std::string>{kFromBackup});
    json game = Dump("game.json");
    EXPECT_EQ(game["scene"], "GameScene");
    EXPECT_EQ(game["player"]["goldCoin"], 990);
    EXPECT_EQ(game["player"]["maxDeep"], -109);
    EXPECT_EQ(dr::test::ReadFile(SaveFile("Maps_mapto5")), R"({"kept":true})");
  }
}

// A file where the save folder belongs is kept aside: New game starts and saves.
TEST_F(TitleE2ETest, ASaveFolderThatIsAFileIsKeptAsideAndNewGameStarts) {
  // A file stream does not create missing folders, so the parent must be there before a plain file
  // can take the save folder's place.
  fs::create_directories(Data());
  std::ofstream(Saves()) << "not a folder";
  // The load is over by frame 102, so 110 frames leave a few for the game scene itself.
  auto r = Run(Script("title_first_start.txt", "frames 110\ndump " + Out() + "/game.json\nquit\n"),
               Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dump("game.json")["scene"], "GameScene");
  EXPECT_TRUE(fs::is_directory(Saves()));
  EXPECT_EQ(dr::test::ReadFile(Saves() + ".bad"), "not a folder");
  EXPECT_TRUE(fs::is_regular_file(SaveFile("Player_data"))) << "the game saves again";
}

TEST_F(TitleE2ETest, TheMenuStopsTheGameClockWhileItIsOpen) {
  auto r = Run(Script("title_pause.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json running = Dump("running.json"), opened = Dump("opened.json");
  json paused = Dump("paused.json"), resumed = Dump("resumed.json");
  EXPECT_EQ(running["scene"], "GameScene");
  EXPECT_EQ(running["paused"], false);
  EXPECT_EQ(opened["paused"], true);
  EXPECT_EQ(paused["paused"], true);
  // Two dumps taken with the menu open must agree exactly; a single frame of running clock between
  // them would show.
  EXPECT_EQ(paused["time"], opened["time"]) << "no game time passes while the menu is open";
  EXPECT_EQ(paused["labels"]["SoundText"], "关闭音效");
  EXPECT_EQ(resumed["paused"], false);
  // After the menu closes the clock has to move on again, by more than 0.4 from where it stood.
  EXPECT_GT(resumed["time"].get<double>(), paused["time"].get<double>() + 0.4);
}

}  // namespace
