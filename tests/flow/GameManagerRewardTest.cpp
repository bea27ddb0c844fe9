// The gold-coin reward button with its 5-minute countdown and 4-minute
// acceptance, and the game-over panel: the reward revival and the plain reset.
#include <chrono>
#include <cmath>

#include "common/AudioManager.h"
#include "engine/io/Preferences.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Text.h"
#include "flow/RewardCountdown.h"

#include "GameManagerFixture.h"

namespace {

using namespace std::chrono_literals;

class GameManagerRewardTest : public GameManagerFixture {};

TEST_F(GameManagerRewardTest, ReadyAtSceneStartGrantsFiveCoinsOnceThenCountsDown) {
  BuildScene();
  EXPECT_EQ(Label(), "准备好了");
  // The label for a reward that can be taken now; a new game starts with it instead of a
  // countdown.
  const int gold = pc->data.goldCoin;

  ASSERT_TRUE(Click("Reward"));
  EXPECT_EQ(pc->data.goldCoin, gold + 5);
  EXPECT_EQ(Tips(), std::vector<std::string>{"金币+5"});
  EXPECT_EQ(gm->adType, AdType::goldCoin);

  ASSERT_TRUE(Click("Reward")) << "the button stays pressable; the press is ignored";
  EXPECT_EQ(pc->data.goldCoin, gold + 5);
  EXPECT_EQ(Tips().size(), 1u);

  // 400 ms and the frame's 20 ms make 420 ms since the press. That leaves 299.58 s, and the label
  // drops the fraction: 4:59.
  Advance(400ms);
  Frame();  // and its own 20 ms
  EXPECT_EQ(Label(), "4:59");
  // Now 420 + 55,000 + 20 = 55,440 ms have passed, leaving 244 whole seconds, which is 4 minutes
  // and 4 seconds.
  Advance(55s);
  Frame();
  EXPECT_EQ(Label(), "4:4") << "minutes and seconds without leading zeros";

  GameManager::RegisterDumpProvider();
  EXPECT_EQ(dr::StateDump::Build()["services"],
            (nlohmann::ordered_json{{"reward", "4:4"}, {"adType", 0}}));
}

TEST_F(GameManagerRewardTest, AcceptedAfterFourMinutesWhileTheLabelStillShowsOne) {
  BuildScene();
  gm->ShowAd();
  const int gold = pc->data.goldCoin;

  // The frame adds 20 ms, so the press below comes at 239,999 ms. The 60.001 s left already read
  // 1:0, so the label alone can't tell whether a press will be accepted.
  Advance(4min - 21ms);
  Frame();  // 4 minutes less a millisecond
  gm->ShowAd();
  EXPECT_EQ(pc->data.goldCoin, gold) << "a millisecond short of four minutes";
  EXPECT_EQ(Label(), "1:0");

  // Exactly 240,000 ms: the limit itself is accepted. No frame runs before the press, because its
  // 20 ms would step over the boundary.
  Advance(1ms);
  gm->ShowAd();
  EXPECT_EQ(pc->data.goldCoin, gold + 5);
  // With the frame's 20 ms this is 1,000 ms after the second press. Had the count gone on from the
  // first press, the label would show less than a minute.
  Advance(980ms);
  Frame();
  EXPECT_EQ(Label(), "4:59") << "the countdown starts again from the new press";
}

TEST_F(GameManagerRewardTest, OnlyPlayedFramesCountNeverTheWallClock) {
  BuildScene();
  gm->ShowAd();
  const int gold = pc->data.goldCoin;
  now += 3h;
  Frame();
  EXPECT_EQ(Label(), "4:59");
  gm->ShowAd();
  EXPECT_EQ(pc->data.goldCoin, gold);
  dr::Time::SetTimeScale(0);  // paused: the countdown still runs, on unscaled frame time
  // Fifty frames of 20 ms add a second to the 20 ms already counted: 1,020 ms leave 298 whole
  // seconds.
  Frames(50);
  EXPECT_EQ(Label(), "4:58");
}

TEST_F(GameManagerRewardTest, TheCountdownRunsOnAcrossANewSceneFromThePreferences) {
  BuildScene();
  gm->ShowAd();
  Advance(90s);
  Frame();
  EXPECT_EQ(Label(), "3:29");
  // The scene goes: the next one's manager goes on from the preferences file.
  dr::Object::Destroy(gm->gameObject());
  // Destroy takes effect in this frame. From here until BuildServices assigns a new manager, `gm`
  // must not be used, and neither must Advance, which reads it.
  Frame();
  // Loading again makes the check read what was written to the file, not a value still held in
  // memory.
  AudioManager::GamePreferences().Load();
  // 90 s and one frame of 20 ms. The first frame of the new manager can add only another 20 ms,
  // which leaves the label at 3:29.
  EXPECT_EQ(AudioManager::GamePreferences().GetInt(RewardCountdown::kPrefKey), 90020);
  BuildServices();
  EXPECT_EQ(Label(), "3:29");
  const int gold = pc->data.goldCoin;
  gm->ShowAd();
  EXPECT_EQ(pc->data.goldCoin, gold) << "a scene load does not make the reward ready";
}

TEST(RewardCountdownTest, LabelAcceptanceAndStoredValues) {
  using namespace std::chrono;
  struct Case {
    int64_t sinceMs;
    const char* label;
    bool accepts;
  };
  // The label shows whole seconds left, rounded down: 54,500 ms leave 245.5 s, so 4:5. The pairs
  // around 240,000 and 300,000 pin both limits, each of which belongs to the later state.
  const Case cases[] = {
      {0, "5:0", false},       {1, "4:59", false},          {54'500, "4:5", false},
      {239'999, "1:0", false}, {240'000, "1:0", true},      {241'000, "0:59", true},
      {299'999, "0:0", true},  {300'000, "准备好了", true}, {7'200'000, "准备好了", true},
      {-5'000, "5:0", false},  // a stored value below 0 counts as a reward just now
  };
  for (const Case& c : cases) {
    RewardCountdown countdown;
    countdown.SetSinceMs(c.sinceMs);
    EXPECT_EQ(countdown.Label(), c.label) << c.sinceMs << " ms after the press";
    EXPECT_EQ(countdown.Accepts(), c.accepts) << c.sinceMs;
  }
  RewardCountdown counted;
  counted.Restart();
  for (int i = 0; i < 60 * 60; ++i) counted.Tick(1.0 / 60);  // a minute of frames at 60 Hz
  // A 60 Hz frame rounds to 16,667 microseconds; 3,600 of them make 60,001,200, which is 60,001
  // whole milliseconds.
  EXPECT_EQ(counted.SinceMs(), 60'001) << "whole microseconds per frame: no drift to speak of";
  // Negative and NaN frame times must leave the count as it is.
  counted.Tick(-1);
  counted.Tick(std::nan(""));
  EXPECT_EQ(counted.SinceMs(), 60'001);
}

TEST_F(GameManagerRewardTest, APressWhileTheRecordLoadsIsIgnoredAndKeepsTheRewardReady) {
  Floor();
  // The vehicle is built by hand because BuildScene would go on to apply the record, and this test
  // needs the time before that.
  vehicle = dr::GameObject::Create("Vehicle");
  pc = VehicleFactory::Build(*vehicle, tuning);
  BuildServices(false);  // no frame yet: the record's read is not applied
  ASSERT_FALSE(pc->RecordApplied());
  gm->ShowAd();
  // The ignored press must not restart the countdown, or the player would wait four minutes for
  // coins never received.
  EXPECT_TRUE(gm->RewardAccepted());
  EXPECT_TRUE(Tips().empty());

  Apply();
  ASSERT_TRUE(pc->RecordApplied());
  const int gold = pc->data.goldCoin;
  gm->ShowAd();
  EXPECT_EQ(pc->data.goldCoin, gold + 5) << "the coins go into the record that is kept";
}

TEST_F(GameManagerRewardTest, GameOverThenRevivalRestoresLifeAndFuelAtTheStartWithoutCooldown) {
  BuildScene();
  pc->data.ores.push_back({});
  const size_t cargo = pc->data.ores.size();
  // Two rounds with no play time between them: a revival that shared the coin reward's wait would
  // be refused in the second.
  for (int round = 0; round < 2; ++round) {
    Place({31, 0.6f});
    pc->data.oli = 3;
    Wreck();
    ASSERT_TRUE(widgets.gameOverPlane->activeSelf()) << "round " << round;
    EXPECT_EQ(pc->data.life, 0);

    ASSERT_TRUE(Click("Revive"));
    EXPECT_EQ(pc->data.life, pc->data.GetLifeMax());
    EXPECT_EQ(pc->data.oli, pc->data.GetOliMax());
    // The start position, away from the x of 31 where the vehicle was wrecked.
    EXPECT_EQ(Pos(), dr::Vector2(20, 1));
    EXPECT_FALSE(widgets.gameOverPlane->activeSelf());
    EXPECT_EQ(pc->data.ores.size(), cargo) << "the revival keeps the cargo";
    EXPECT_EQ(gm->adType, AdType::resetGame);
    EXPECT_EQ(Tips().back(), "已经免费补充状态");
    Frame();
  }
  ASSERT_EQ(UITips::Shown().size(), 1u) << "the same words again refresh the tip on screen";
  EXPECT_EQ(UITips::Shown()[0]->raised, 2)
      << "the second revival right after the first is granted too";
}

TEST_F(GameManagerRewardTest, GameOverThenPlainResetLosesTheCargoAndNoRevivalIsGranted) {
  BuildScene();
  // One ore aboard, so that the empty hold after the reset proves a loss.
  pc->data.ores.push_back({});
  Place({31, 0.6f});
  Wreck();
  ASSERT_TRUE(widgets.gameOverPlane->activeSelf());

  ASSERT_TRUE(Click("Reset"));
  EXPECT_TRUE(pc->data.ores.empty());
  EXPECT_EQ(Pos(), dr::Vector2(20, 1));
  EXPECT_FALSE(widgets.gameOverPlane->activeSelf());
  EXPECT_TRUE(Tips().empty()) << "no revival tip";
}

TEST_F(GameManagerRewardTest, ThePanelNamesAFallenBaseAndWhatThePlainResetChargesForIt) {
  struct Case {
    const char* what;
    double baseLife;
    double baseMax;
    const char* button;
    const char* title;
    const char* cost;  ///< the energy the hint names, or nullptr
    int charged;
  };
  // Only a base life above 0 counts as standing, so 0 is already fallen. The charge comes to 20
  // energy for each whole point of full life: 100 gives 2000, and 150.9 gives 3000, not 3018.
  const Case cases[] = {
      {"a wreck, the base standing", 40, 100, "Reset", "矿车损毁了！", nullptr, 0},
      {"the base fallen", -7, 100, "Reset", "基地被摧毁了！", "2000能量", 2000},
      {"the base at 0, a larger full life", 0, 150.9, "Reset", "基地被摧毁了！", "3000能量", 3000},
      {"the revival rebuilds it for nothing", -7, 100, "Revive", "基地被摧毁了！", "2000能量", 0},
  };
  BuildScene();
  auto text = [this](const char* part) {
    return widgets.gameOverPlane->transform()
        ->Find(part)
        ->gameObject()
        ->GetComponent<dr::ui::Text>()
        ->text();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one scene, so everything the previous one changed is set again before the
    // next wreck.
    pc->data.hartLifeMax = c.baseMax;
    pc->data.hartLife = c.baseLife;
    pc->data.coin = 500;
    pc->data.life = pc->data.GetLifeMax();  // a plain reset leaves the wreck at 0
    Wreck();
    ASSERT_TRUE(widgets.gameOverPlane->activeSelf());
    EXPECT_EQ(text("Panel/GameOverTitle"), c.title);
    const std::string hint = text("Panel/GameOverHint");
    if (c.cost)
      EXPECT_NE(hint.find(c.cost), std::string::npos) << hint;
    else
      EXPECT_EQ(hint.find("能量"), std::string::npos) << hint;
    ASSERT_TRUE(Click(c.button));
    // The charge may exceed what the player owns: 500 - 2000 leaves -1500.
    EXPECT_EQ(pc->data.coin, 500 - c.charged);
    // A standing base keeps its damage (40 stays 40), while a fallen one returns to full life
    // whichever button is pressed.
    EXPECT_DOUBLE_EQ(pc->data.hartLife, c.baseLife > 0 ? c.baseLife : c.baseMax);
    Frame();
  }
}

TEST_F(GameManagerRewardTest, ABaseFallingWhileThePanelIsUpChangesItsTextBeforeTheReset) {
  BuildScene();
  pc->data.coin = 0;
  Wreck();
  dr::ui::Text* title = widgets.gameOverPlane->transform()
                            ->Find("Panel/GameOverTitle")
                            ->gameObject()
                            ->GetComponent<dr::ui::Text>();
  EXPECT_EQ(title->text(), "矿车损毁了！");
  pc->data.hartLife = -3;  // the monsters go on shooting the base of a wreck
  // One frame is enough for the open panel to notice the fallen base and rewrite its text.
  Frame();
  EXPECT_EQ(title->text(), "基地被摧毁了！");
  ASSERT_TRUE(Click("Reset"));
  EXPECT_EQ(pc->data.coin, -2000) << "what the panel said";
}

TEST_F(GameManagerRewardTest, AnUnavailableServiceGrantsNothing) {
  struct Refusing : RewardService {
    void Initialize(const std::string&, bool) override {}
    // Answers false before returning, so the effects of a refusal can be checked without running a
    // frame.
    void ShowRewarded(const std::string&, Callback done) override { done(false); }
  };
  BuildScene();
  ads->SetService(std::make_shared<Refusing>());
  const int gold = pc->data.goldCoin;
  gm->ShowAd();
  Wreck();
  // After the refusal the wreck stays at life 0 with the panel still up, so the player can choose
  // again.
  gm->ShowfuhuoAd();
  EXPECT_EQ(pc->data.goldCoin, gold);
  EXPECT_EQ(pc->data.life, 0);
  EXPECT_TRUE(widgets.gameOverPlane->activeSelf());
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
