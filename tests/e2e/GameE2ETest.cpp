// The game scene's services played through the real binary: the head-up
// display, the help chat, the gold-coin reward and its cooldown, game over
// with the revival and with the plain reset, and the way back to the title
// and into the game again.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;

// Texts as the game shows them; they are compared whole, so a changed wording has to be changed
// here too.
constexpr const char* kRewardTip = "金币+5";
constexpr const char* kRevivedTip = "已经免费补充状态";
constexpr const char* kReady = "准备好了";

// Plays the services around the digging itself and compares three views of one state: the HUD's
// texts, the player's values in the dump and the files left after the run. Several tests go
// through a chain of dumps in which a later one is judged against an earlier one, such as the
// cargo before and after a revival, so the order of the dumps in the script matters.
class GameE2ETest : public e2e::GameRun {
 protected:
  // Counts entries that equal the text exactly. Tests use it where a tip must appear once, since a
  // plain search would not notice it being raised twice.
  static int Count(const json& list, const std::string& text) {
    int n = 0;
    for (const auto& s : list) n += s == text;
    return n;
  }
  // True when both buttons are there. With just one of them it returns false but also records a
  // failure, so a test that expects no panel cannot pass on a half-shown one.
  static bool PanelShown(const json& dump) {
    auto buttons = Strings(dump["buttons"]);
    const bool revive = std::count(buttons.begin(), buttons.end(), "Revive") > 0;
    const bool reset = std::count(buttons.begin(), buttons.end(), "Reset") > 0;
    EXPECT_EQ(revive, reset) << "the game-over panel shows both of its buttons or neither";
    return revive && reset;
  }
};

TEST_F(GameE2ETest, HudShowsTheRecordsNumbers) {
  struct Case {
    const char* record;
    std::map<std::string, std::string> hud;
  };
  // The expected texts follow from the records: 57.9 shows as 57, 0.4 as 0, 3 + 2 pieces as 5. The
  // depth rounds up, so -3.2 gives -3 and 0.1 gives 1.
  const Case cases[] = {
      // Life and fuel truncated toward zero, the base life with its fraction,
      // the depth of y = -3.2 is row -3, the cargo as pieces of all kinds.
      {R"j({"version":2,"life":57.9,"oli":0.4,"coin":1234,"goldCoin":7,"hartLife":87.5,
           "ores":[{"id":1,"num":3},{"id":4,"num":2}],"space":"(10.50, -3.20, 0.00)"})j",
       {{"spaceText", "-3"},
        {"lifeText", "57/120"},
        {"oliText", "0/150"},
        {"coinText", "1234"},
        {"goldCoinText", "7"},
        {"hartLifeText", "87.5/100"},
        {"countText", "5/15"}}},
      // A negative balance after a reset with the base lost; y = 0.1 is row 1.
      {R"j({"version":2,"life":120,"oli":149.99,"coin":-1500,"hartLife":100,
           "space":"(30.50, 0.10, 0.00)"})j",
       {{"spaceText", "1"},
        {"lifeText", "120/120"},
        {"oliText", "149/150"},
        {"coinText", "-1500"},
        {"goldCoinText", "0"},
        {"hartLifeText", "100/100"},
        {"countText", "0/15"}}},
  };
  // The cases share one data folder, so each writes its record over the one the run before has
  // left. The trace names the record that a failure belongs to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    WriteSave("Player_data", c.record);
    auto r = Run(Script("game_hud.txt"), Quick());
    ASSERT_EQ(r.status, 0) << r.err;
    json d = Dump("hud.json");
    ASSERT_EQ(d["scene"], "GameScene");
    // The dump must fall inside the fade: the body is still kinematic, so the rig hangs at the
    // record's place. Once dynamic it could fall, and the depth would no longer be the record's.
    EXPECT_EQ(d["vehicle"]["bodyType"], "Kinematic") << "still inside the opening fade";
    for (const auto& [key, text] : c.hud) EXPECT_EQ(d["hud"][key], text) << key;
    EXPECT_EQ(d["hud"]["spaceText"], d["labels"]["spaceText"]) << "the hud key is the label";
    EXPECT_THAT(Strings(d["buttons"]), Not(Contains("CloseChat"))) << "a saved game";
  }
}

// No record is written, so these are a new game's own values. Life and fuel start above full, 240
// of 120 and 200 of 150, and the HUD shows them uncut.
TEST_F(GameE2ETest, ANewGameShowsItsStartAndTheHelpChatUntilClosed) {
  auto r = Run(Script("game_new.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json d = Dump("new.json");
  const std::map<std::string, std::string> hud = {
      {"spaceText", "1"},   {"lifeText", "240/120"}, {"oliText", "200/150"},
      {"coinText", "500"},  {"goldCoinText", "0"},   {"hartLifeText", "100/100"},
      {"countText", "0/15"}};
  for (const auto& [key, text] : hud) EXPECT_EQ(d["hud"][key], text) << key;
  EXPECT_NEAR(d["vehicle"]["x"].get<double>(), 20, 0.05);
  EXPECT_NEAR(d["vehicle"]["y"].get<double>(), 0.45, 0.1) << "resting on the surface";
  EXPECT_EQ(d["vehicle"]["bodyType"], "Dynamic");
  EXPECT_THAT(Strings(d["buttons"]), Contains("CloseChat"));
  EXPECT_FALSE(d["labels"]["ChatText"].get<std::string>().empty());
  json closed = Dump("closed.json");
  EXPECT_THAT(Strings(closed["buttons"]), Not(Contains("CloseChat")));
  // With the chat closed the reward button can be reached.
  EXPECT_THAT(Strings(closed["buttons"]), Contains("Reward"));
}

// Checks that neither a second click, a trip to the title nor a new start of the program gives the
// reward again. The label's ranges narrow down where the countdown stands, and the gold must read
// 5 at each stage.
TEST_F(GameE2ETest, TheRewardGrantsFiveGoldCoinsThenCountsDownAcrossSceneLoadsAndRestarts) {
  auto r = Run(Script("game_reward.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  // The countdown runs on frame time from the click: 4 minutes and some
  // 50-odd seconds at first.
  const std::regex countdown("4:5[0-9]");

  json ready = Dump("ready.json");
  EXPECT_EQ(ready["labels"]["AdBtnText"], kReady);
  EXPECT_EQ(ready["hud"]["goldCoinText"], "0");

  json granted = Dump("granted.json");
  EXPECT_EQ(granted["hud"]["goldCoinText"], "5");
  EXPECT_EQ(granted["player"]["goldCoin"], 5);
  EXPECT_EQ(Count(granted["tips"], kRewardTip), 1);
  std::string label = granted["labels"]["AdBtnText"];
  // The whole label has to match, so the ready text or a longer time fails; it is printed because
  // a failed match alone does not tell what was shown.
  EXPECT_TRUE(std::regex_match(label, countdown)) << label;

  json again = Dump("again.json");
  EXPECT_EQ(again["hud"]["goldCoinText"], "5") << "a second click right after adds nothing";
  EXPECT_EQ(Count(again["tips"], kRewardTip), 1) << "and raises no second tip";
  label = again["labels"]["AdBtnText"];
  EXPECT_TRUE(std::regex_match(label, countdown)) << label;
  json later = Dump("later.json");
  EXPECT_TRUE(later["tips"].empty()) << "the tip went after its two seconds";

  // Back to the title and in again: the coins were kept, the countdown went
  // on (about 17 s of play since the click), so the reward is refused.
  const std::regex runningOn("4:4[0-9]");
  json restarted = Dump("restarted.json");
  EXPECT_EQ(restarted["hud"]["goldCoinText"], "5");
  label = restarted["labels"]["AdBtnText"];
  EXPECT_TRUE(std::regex_match(label, runningOn)) << label;
  json regranted = Dump("regranted.json");
  EXPECT_EQ(regranted["hud"]["goldCoinText"], "5") << "no endless gold from round trips";
  EXPECT_EQ(ReadSave("Player_data")["goldCoin"], 5);

  // A new start of the game: still counting down from where it was.
  auto next = Run(Script("game_reward_restart.txt"), Quick());
  ASSERT_EQ(next.status, 0) << next.err;
  label = Dump("restart.json")["labels"]["AdBtnText"];
  EXPECT_TRUE(std::regex_match(label, std::regex("4:[34][0-9]"))) << label;
  EXPECT_EQ(Dump("refused.json")["hud"]["goldCoinText"], "5");
}

// With 0.1 fuel and 1 life the tank is soon empty, and what is burned after that is taken from
// life until it reaches 0. The destroyed rig is dumped twice, so the second can show that it
// stayed where it was.
TEST_F(GameE2ETest, FuelDebtEndsTheGameAndTheRevivalFillsTheRigAgain) {
  WriteSave("Player_data", R"j({"version":2,"life":1,"oli":0.1,"ores":[{"id":1,"num":2}],
                               "space":"(10.50, 1.00, 0.00)"})j");
  auto r = Run(Script("game_over_revive.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;

  json dead = Dump("dead.json"), over = Dump("over.json");
  EXPECT_EQ(dead["player"]["life"], 0);
  EXPECT_EQ(dead["player"]["oli"], 0) << "the debt is paid in life, the tank stays at 0";
  EXPECT_EQ(dead["hud"]["lifeText"], "0/120");
  EXPECT_TRUE(PanelShown(over));
  EXPECT_NEAR(over["vehicle"]["x"].get<double>(), dead["vehicle"]["x"].get<double>(), 0.5)
      << "a destroyed rig ignores the held D";

  json revived = Dump("revived.json");
  EXPECT_FALSE(PanelShown(revived));
  EXPECT_EQ(Count(revived["tips"], kRevivedTip), 1);
  EXPECT_EQ(revived["hud"]["lifeText"], "120/120");
  EXPECT_EQ(revived["hud"]["oliText"], "150/150");
  // Compared with the dump of the wreck, not with the written record, so it holds whatever the rig
  // carried when it was destroyed.
  EXPECT_EQ(revived["player"]["ores"], dead["player"]["ores"]) << "the revival keeps the cargo";
  EXPECT_NEAR(revived["vehicle"]["x"].get<double>(), 20, 0.05) << "back at the start";
  EXPECT_NEAR(revived["vehicle"]["y"].get<double>(), 1, 0.1);

  json driven = Dump("driven.json");
  // Life above 0 gives the controls back; the start is x = 20, so the rig has moved at least half
  // a cell to the left.
  EXPECT_LT(driven["vehicle"]["x"].get<double>(), 19.5) << "the revived rig drives again";
}

// The record starts at life 0, so the panel must come up without any damage being done. The plain
// reset is followed to its end: the rig stands at the start, still without life, and needs a paid
// repair before it obeys again.
TEST_F(GameE2ETest, ARecordOfADestroyedRigEndsTheGameAndThePlainResetCostsTheCargo) {
  // The base is in ruins too: the reset rebuilds it for 20 x 100 energy.
  WriteSave("Player_data", R"j({"version":2,"life":0,"oli":50,"coin":500,"hartLife":0,
                               "ores":[{"id":1,"num":2}],"space":"(30.50, 1.00, 0.00)"})j");
  auto r = Run(Script("game_over_reset.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectReplays();  // its recording plays again to the same state

  json over = Dump("over.json");
  EXPECT_TRUE(PanelShown(over)) << "the rig blew up right after loading";
  EXPECT_NEAR(over["vehicle"]["x"].get<double>(), 30.5, 0.05);
  EXPECT_THAT(Strings(over["panels"]), ::testing::Contains("GameOverPlane"));
  EXPECT_TRUE(over["rects"].contains("GameOverPlane"));
  json back = Dump("over_back.json");
  // The panel has to be still up in this later dump, with the game not paused.
  EXPECT_TRUE(PanelShown(back));
  EXPECT_EQ(back["paused"], false);

  json reset = Dump("reset.json");
  EXPECT_FALSE(PanelShown(reset));
  EXPECT_TRUE(reset["player"]["ores"].empty());
  EXPECT_EQ(reset["hud"]["countText"], "0/15");
  EXPECT_EQ(reset["hud"]["lifeText"], "0/120") << "a plain reset does not repair";
  EXPECT_EQ(reset["hud"]["oliText"], "50/150");
  // 500 - 20 x 100 = -1500: the base is rebuilt on credit.
  EXPECT_EQ(reset["hud"]["coinText"], "-1500");
  EXPECT_EQ(reset["hud"]["hartLifeText"], "100/100");
  EXPECT_NEAR(reset["vehicle"]["x"].get<double>(), 20, 0.05);

  json held = Dump("held.json");
  // The start has no service counter, but a wreck could not drive to one. The service button is
  // therefore shown right here while life is 0, and it must go once the repair is done.
  EXPECT_NEAR(held["vehicle"]["x"].get<double>(), 20, 0.05) << "life 0 still ignores input";
  EXPECT_THAT(Strings(held["buttons"]), ::testing::Contains("OpenService"))
      << "the repair is offered where the wreck stands";
  json repaired = Dump("repaired.json");
  EXPECT_EQ(repaired["hud"]["lifeText"], "120/120");
  // -1500 - 120 x 2 = -1740; the debt does not block the repair.
  EXPECT_EQ(repaired["hud"]["coinText"], "-1740") << "120 points at 2 energy, into debt";
  EXPECT_THAT(Strings(repaired["buttons"]), ::testing::Not(::testing::Contains("OpenService")))
      << "away from the counter, a rig with life drives there itself";
  EXPECT_LT(Dump("driven.json")["vehicle"]["x"].get<double>(), 19) << "it drives again";
  json saved = ReadSave("Player_data");
  // The file must agree with the last balance shown, debt included.
  EXPECT_EQ(saved["coin"], -1740);
  EXPECT_TRUE(saved["ores"].empty());
}

// Digs a shaft, switches the sound off, leaves for the title and continues. The place, cargo and
// depth of the first dump are the measure for what comes back, so the dig has to succeed first, or
// the later comparisons would prove little.
TEST_F(GameE2ETest, BackToTitleAndContinueRestoresTunnelsCargoAndSound) {
  auto r = Run(Script("game_back_to_title.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;

  json dug = Dump("dug.json");
  const double x = dug["vehicle"]["x"], y = dug["vehicle"]["y"];
  ASSERT_LT(y, -4) << "dug a few rows";
  // With an empty hold the comparison of the ores after the return would pass without showing
  // anything.
  ASSERT_GT(Pieces(dug["player"]["ores"]), 0);

  json menu = Dump("menu.json"), muted = Dump("muted.json");
  EXPECT_EQ(menu["paused"], true);
  // The label names what a click will do, not the present state: it offers to switch the sound off
  // while it is on, and the other way round once muted.
  EXPECT_EQ(menu["labels"]["SoundText"], "关闭音效");
  EXPECT_EQ(muted["labels"]["SoundText"], "开启音效");
  // Parsing without exceptions turns broken text into a discarded value, which the next line
  // reports together with the file's content.
  json prefs = json::parse(dr::test::ReadFile(Data() + "/prefs.json"), nullptr, false);
  ASSERT_TRUE(prefs.is_object()) << dr::test::ReadFile(Data() + "/prefs.json");
  EXPECT_EQ(prefs["playAudio"], 0);

  json leaving = Dump("leaving.json");
  EXPECT_EQ(leaving["loading"]["scene"], "LoginScene");
  json title = Dump("title.json");
  EXPECT_EQ(title["scene"], "LoginScene");
  // The menu had paused the game; a pause carried over to the title would leave its clock
  // standing.
  EXPECT_EQ(title["paused"], false) << "the title runs on a running clock";
  EXPECT_THAT(Strings(title["buttons"]), Contains("Continue")) << "leaving saved the game";

  json back = Dump("back.json");
  ASSERT_EQ(back["scene"], "GameScene");
  EXPECT_NEAR(back["vehicle"]["x"].get<double>(), x, 0.5);
  EXPECT_NEAR(back["vehicle"]["y"].get<double>(), y, 0.5);
  EXPECT_EQ(back["player"]["ores"], dug["player"]["ores"]);
  EXPECT_EQ(back["hud"]["countText"], dug["hud"]["countText"]);

  json settled = Dump("settled.json");
  // More than 4 seconds of game time lie between the two dumps, enough for a rig without ground
  // under it to fall. Staying within 0.5 of its depth shows that the shaft's floor is there again.
  EXPECT_GT(settled["time"].get<double>(), back["time"].get<double>() + 4);
  EXPECT_NEAR(settled["vehicle"]["y"].get<double>(), y, 0.5) << "resting in the open shaft";
  EXPECT_EQ(settled["vehicle"]["isGroud"], true);
  // Rounding down takes in the cell the rig rests in: at y = -4.5 the loop checks -1 to -5. Life 0
  // means the cell is still open.
  for (int cy = -1; cy >= static_cast<int>(std::floor(y)); --cy)
    EXPECT_EQ(CellLife(20, cy), 0) << "shaft cell (20, " << cy << ")";

  json menu2 = Dump("menu2.json");
  // The offer to switch the sound on shows that the setting outlived both scene changes.
  EXPECT_EQ(menu2["labels"]["SoundText"], "开启音效") << "the switch stayed off";
}

}  // namespace
