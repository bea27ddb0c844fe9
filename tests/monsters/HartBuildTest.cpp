// The base: its repair while the rig stands in it, the under-attack warning
// and the life pop-up.
#include <gmock/gmock.h>

#include <algorithm>

#include "MonsterFixture.h"

namespace {

using ::testing::ElementsAre;

// The repair tests park the rig and let frames run; the damage and warning tests call SetLife
// directly and move `now` by hand, so the five-second spacing costs no frames.
class HartBuildTest : public MonsterFixture {
 protected:
  // Puts the rig inside the base's area and runs two frames so that IsAddLife is set before a test
  // starts timing.
  void Park() {
    Place({2.5f, 0.45f});
    Frames(2);
    ASSERT_TRUE(base->IsAddLife);
  }
};

TEST_F(HartBuildTest, ParkedRigRepairsTenPointsASecondForTwoEnergyEach) {
  struct Case {
    double start;
    float seconds;
    double life;
    int energy;
  };
  // The extra 0.05 s carries each run just past its last whole second: 2.05 s holds two repairs,
  // so 50 becomes 70 for 2 x 20 energy.
  const std::vector<Case> cases = {
      {95, 1.05f, 100, 10},   // 5 points for 10 energy, then full
      {50, 5.05f, 100, 100},  // five seconds of 10 points, 20 energy each
      {50, 2.05f, 70, 40},
      {96.5, 1.05f, 100, 6},  // 3.5 points cost 2 x 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Restart();
    pc->data.coin = 5;  // the balance may go below 0
    BaseLife() = c.start;
    Park();
    Seconds(c.seconds);
    EXPECT_DOUBLE_EQ(BaseLife(), c.life);
    EXPECT_EQ(pc->data.coin, 5 - c.energy);
  }
}

TEST_F(HartBuildTest, RepairPopUpShowsTheAmountWithAPlus) {
  BaseLife() = 95;
  Park();
  Seconds(1.05f);
  // At 95 the repair asks only for the missing 5 points, not its usual 10, so the pop-up matches
  // the gain.
  EXPECT_THAT(PopUps(), ElementsAre("+5"));
}

TEST_F(HartBuildTest, LeavingTheAreaStopsTheRepairAtTheNextSecond) {
  // Starts far enough below 100 that three more seconds of repair would show, as 80.
  BaseLife() = 40;
  Park();
  Seconds(1.05f);
  EXPECT_DOUBLE_EQ(BaseLife(), 50);
  Place({20, 0.45f});
  Frames(2);
  EXPECT_FALSE(base->IsAddLife) << "both of the rig's colliders have left";
  Seconds(3);
  EXPECT_DOUBLE_EQ(BaseLife(), 50);
}

TEST_F(HartBuildTest, DamagePassesWholeHealingIsCappedAndLifeStaysWithinZeroAndItsMaximum) {
  base->SetLife(-2.5);
  EXPECT_DOUBLE_EQ(BaseLife(), 97.5);
  base->SetLife(40);
  EXPECT_DOUBLE_EQ(BaseLife(), 100) << "healing of at most 10, never above the maximum";
  BaseLife() = 20;
  base->SetLife(40);
  EXPECT_DOUBLE_EQ(BaseLife(), 30);
  base->SetLife(-500);
  EXPECT_DOUBLE_EQ(BaseLife(), 0) << "a fallen base stays at 0";
  base->SetLife(-30);  // shots at the fallen base go on
  EXPECT_DOUBLE_EQ(BaseLife(), 0);
  base->SetLife(40);
  EXPECT_DOUBLE_EQ(BaseLife(), 10) << "repaired from 0, not from far below it";
  EXPECT_THAT(PopUps(), ElementsAre("-2", "+10", "+10", "-500", "+10"));
}

TEST_F(HartBuildTest, WarningWhileUndergroundAtMostOnceInFiveSecondsOfGameTime) {
  Place({20, -3.5f});  // in a shaft: GetIntY() is below 0
  base->SetLife(-1);
  Frames(150);                   // 3 s of game time
  now += std::chrono::hours(1);  // the wall clock does not count
  base->SetLife(-1);
  EXPECT_EQ(Warnings(), 1);
  Frames(95);
  base->SetLife(-1);
  EXPECT_EQ(Warnings(), 1) << "4.9 s after the first warning";
  Frames(10);
  base->SetLife(-1);
  EXPECT_EQ(Warnings(), 2);
  base->SetLife(5);
  EXPECT_EQ(Warnings(), 2) << "repairs never warn";
}

TEST_F(HartBuildTest, AFallenBaseOrAWreckedRigGetsNoWarningAndAFallenBaseNoDamagePopUp) {
  // Shots at a base, the rig underground, each past the warnings' spacing.
  struct Case {
    const char* what;
    double base, rig;
    int warnings;
    std::vector<std::string> popUps;
  };
  const std::vector<Case> cases = {
      {"standing base", 50, 100, 3, {"-1", "-1", "-1"}},
      {"fallen base", 0, 100, 0, {}},
      {"base below zero", -40, 100, 0, {}},
      {"the shot that brings it down", 2, 100, 1, {"-1", "-1"}},  // 2 -> 1 warns
      {"wrecked rig", 50, 0, 0, {"-1", "-1", "-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Place({20, -3.5f});
    BaseLife() = c.base;
    pc->data.life = c.rig;
    for (int shot = 0; shot < 3; ++shot) {
      base->tipsTime = -HartBuild::kWarningSpacing;  // the last warning long ago
      base->SetLife(-1);
    }
    EXPECT_DOUBLE_EQ(BaseLife(), std::max(0.0, c.base - 3))
        << "the damage itself still counts, down to 0";
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(PopUps(), c.popUps);
  }
}

TEST_F(HartBuildTest, AFallenBaseStillShowsItsRepair) {
  BaseLife() = -4;
  base->SetLife(10);
  EXPECT_DOUBLE_EQ(BaseLife(), 6);
  EXPECT_THAT(PopUps(), ElementsAre("+10"));
}

TEST_F(HartBuildTest, NoWarningWhileTheRigIsAboveTheSurface) {
  // Standing on the surface its row, rounded up, is 1: above.
  for (float y : {3.5f, 0.45f}) {
    Place({20, y});
    base->SetLife(-1);
  }
  EXPECT_EQ(Warnings(), 0);
  // Rounded up, -0.5 is row 0, which already counts as underground. No earlier hit warned, so no
  // spacing holds this one back.
  Place({20, -0.5f});
  base->SetLife(-1);
  EXPECT_EQ(Warnings(), 1);
}

}  // namespace
