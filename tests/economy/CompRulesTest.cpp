// The component shop's money rules at their edges: exact balances, the
// upgrade price table, free components, the highest level and equipping.
#include "EconomyFixture.h"
#include "economy/components/CompRules.h"

namespace {

using CompRulesTest = EconomyFixture;

// The price is level * coin / 4 with the fraction dropped: 1 * 10 / 4 gives 2, 3 * 10 / 4 gives 7
// and 3 * 3 / 4 gives 2. In the last row the product is 8000000000, which does not fit in 32 bits
// although the result does, so it has to be computed in a wider type.
TEST_F(CompRulesTest, UpgradePricesAreAQuarterOfLevelTimesPriceTruncated) {
  const struct {
    int level, coin, price;
  } table[] = {{1, 10, 2},   {2, 10, 5},    {3, 10, 7}, {4, 10, 10}, {1, 100, 25},
               {2, 100, 50}, {4, 100, 100}, {1, 0, 0},  {3, 3, 2},   {4, 2000000000, 2000000000}};
  for (auto t : table)
    EXPECT_EQ(CompRules::UpgradePrice(t.level, t.coin), t.price) << t.level << " " << t.coin;
}

TEST_F(CompRulesTest, UnlockChargesThePriceOnceAndLeavesExactlyZero) {
  const CarCompAssets& alloy = Get(14);  // price 10
  data.coin = 9;
  CompRules::Result r = CompRules::UnLock(data, alloy);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.tip, "能量不够");
  EXPECT_EQ(data.coin, 9);
  // The record starts with five owned components; a refused purchase must leave both the list and
  // the coins as they were.
  EXPECT_EQ(data.carComp.size(), 5u);

  data.coin = 10;
  CompRules::Result done = CompRules::UnLock(data, alloy);
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.tip, "已解锁[" + alloy.title + "]，花费10能量") << "the one tap says what it did";
  EXPECT_EQ(data.coin, 0);
  ASSERT_EQ(data.carComp.size(), 6u);
  // A bought component is appended at level 1 under its carName.
  EXPECT_EQ(data.carComp.back().carName, "head_alloy");
  EXPECT_EQ(data.carComp.back().level, 1);
  EXPECT_EQ(data.headCompId, 13) << "unlocking does not equip";

  // 100 is plenty for a price of 10, so only ownership can be the reason for refusing.
  data.coin = 100;
  EXPECT_FALSE(CompRules::UnLock(data, alloy).ok) << "an owned component is not bought again";
  EXPECT_EQ(data.coin, 100);
  EXPECT_EQ(data.carComp.size(), 6u);
}

TEST_F(CompRulesTest, UpgradeAsksThenChargesAndStopsAtLevelFive) {
  const CarCompAssets& alloy = Get(14);
  data.coin = 10;
  ASSERT_TRUE(CompRules::UnLock(data, alloy).ok);
  std::string tip;
  // The question only quotes the price, 1 * 10 / 4 = 2, and takes nothing; ConfirmUpgrade does the
  // charging.
  EXPECT_EQ(CompRules::UpgradeQuestion(1, alloy, tip), "升至[2]级需要2能量");
  // Exactly the price: the upgrade goes through and leaves 0.
  data.coin = 2;
  // The last argument is the level the component has now, not the one it is going to.
  CompRules::Result up = CompRules::ConfirmUpgrade(data, alloy, 1);
  EXPECT_TRUE(up.ok);
  EXPECT_EQ(up.tip, "升级成功");
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(CompRules::OwnedLevel(data, alloy), 2);
  // The step from level 2 costs 5 and the balance is 0.
  EXPECT_EQ(CompRules::ConfirmUpgrade(data, alloy, 2).tip, "能量不够");
  EXPECT_EQ(CompRules::OwnedLevel(data, alloy), 2);

  // The prices of the steps from levels 2, 3 and 4, so the loop must end on exactly 0.
  data.coin = 5 + 7 + 10;
  for (int level = 2; level <= 4; ++level)
    EXPECT_TRUE(CompRules::ConfirmUpgrade(data, alloy, level).ok);
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(CompRules::OwnedLevel(data, alloy), 5);
  // At the highest level there is no question to return, and the reason goes into tip instead.
  EXPECT_FALSE(CompRules::UpgradeQuestion(5, alloy, tip));
  EXPECT_EQ(tip, "已经升至满级");
  data.coin = 1000;
  EXPECT_EQ(CompRules::ConfirmUpgrade(data, alloy, 5).tip, "已经升至满级");
  EXPECT_EQ(data.coin, 1000);
}

TEST_F(CompRulesTest, FreeComponentsAndUpgradesWithoutAnOwnedEntry) {
  const CarCompAssets& gift = Get(30);  // price 0
  data.coin = 0;
  // A balance of 0 pays a price of 0, so neither step may insist on having coins.
  EXPECT_TRUE(CompRules::UnLock(data, gift).ok);
  EXPECT_TRUE(CompRules::ConfirmUpgrade(data, gift, 1).ok);
  EXPECT_EQ(CompRules::OwnedLevel(data, gift), 2);
  EXPECT_EQ(data.coin, 0);

  // Enough coins that a shortage cannot hide the check for an owned entry.
  data.coin = 500;
  CompRules::Result r = CompRules::ConfirmUpgrade(data, Get(15), 1);
  EXPECT_EQ(r.tip, "组件不存在");
  EXPECT_EQ(data.coin, 500) << "nothing is charged for a component not owned";
}

TEST_F(CompRulesTest, EquipSwapsTheSlotAndAnAllCompRecordChangesNoId) {
  const CarCompAssets& alloy = Get(14);
  EXPECT_TRUE(CompRules::Equipped(data, Get(13)));
  CompRules::Equip(data, alloy);
  EXPECT_EQ(data.headCompId, 14);
  EXPECT_TRUE(CompRules::Equipped(data, alloy));
  // The head slot holds one id, so equipping 14 takes 13 off without a separate step.
  EXPECT_FALSE(CompRules::Equipped(data, Get(13)));
  // A full copy, since Equip works on data in place.
  const PlayerData before = data;
  CompRules::Equip(data, Get(30));
  EXPECT_EQ(data.headCompId, before.headCompId);
  EXPECT_EQ(data.flyCompId, before.flyCompId);
  EXPECT_EQ(data.footCompId, before.footCompId);
}

TEST_F(CompRulesTest, StatTextsSkipZerosAndWriteFuelSavingsWithTheirSign) {
  CarCompAssets r = Comp(50, "x", Days::Body, 1);
  r.runSpeed = 2;
  r.decOli = -0.5;
  r.itemMax = 5;
  // A negative value brings its own sign, so only positive ones get a plus.
  EXPECT_EQ(CompRules::StatLine(r), "移动+2 油耗-0.5 矿仓+5");
  r.flyForce = 0.1;
  r.lifeMax = 20;
  // The factor multiplies every value (0.1 becomes 0.2, -0.5 becomes -1), and the lines follow a
  // fixed order, whatever order the fields were set in.
  EXPECT_EQ(CompRules::StatLines(r, 2),
            (std::vector<std::string>{"飞行+0.2", "移动+4", "油耗-1", "矿仓+10", "耐久+40"}));
  EXPECT_EQ(CompRules::StatLine(Comp(51, "y", Days::Body, 1)), "");
}

// This factor doubles at level 4 already, unlike LevelLine, which still counts level 4 once and
// doubles at 5.
TEST_F(CompRulesTest, TheDetailPanelDoublesFromLevelFour) {
  const CarCompAssets& alloy = Get(14);
  EXPECT_EQ(CompRules::DisplayFactor(data, alloy), 1) << "not owned";
  data.carComp.push_back({14, "head_alloy", 3});
  EXPECT_EQ(CompRules::DisplayFactor(data, alloy), 1);
  data.carComp.back().level = 4;
  EXPECT_EQ(CompRules::DisplayFactor(data, alloy), 2);
  data.carComp.back().level = 5;
  EXPECT_EQ(CompRules::DisplayFactor(data, alloy), 2);
}

// A card says what its next step costs and gives, in the numbers the rig
// will have: levels 1 to 4 count once, level 5 twice (the attack, which
// counts twice from level 1, one and a half times).
TEST_F(CompRulesTest, TheNextStepReadsItsPriceAndTheNextLevelsEffect) {
  CarCompAssets r = Comp(60, "head_test", Days::Head, 100);
  r.atk = 0.5;
  r.decOli = 0.35;
  r.itemMax = 3;
  catalogue->carCompAssets.push_back(r);
  EXPECT_EQ(CompRules::LevelLine(r, 1), CompRules::StatLine(r));
  EXPECT_EQ(CompRules::LevelLine(r, 4), CompRules::StatLine(r)) << "level 4 counts once";
  // Attack grows by one and a half, 0.5 to 0.75, while the others double: 0.35 to 0.7 and 3 to 6.
  EXPECT_EQ(CompRules::LevelLine(r, 5), "伤害+0.75 油耗+0.7 矿仓+6");
  // Prices follow from the 100 the component costs: 1 * 100 / 4 = 25 and 4 * 100 / 4 = 100. A
  // level above the highest, such as 9, reads like the highest.
  const struct {
    int level;  // 0: not owned
    std::vector<std::string> lines;
  } table[] = {
      {0, {"解锁：100能量"}},
      {1, {"升至2级：25能量", "2级：伤害+0.5 油耗+0.35 矿仓+3"}},
      {4, {"升至5级：100能量", "5级：伤害+0.75 油耗+0.7 矿仓+6"}},
      {5, {CompRules::kAtMax}},
      {9, {CompRules::kAtMax}},
  };
  for (const auto& t : table) {
    data.carComp.clear();
    // Level 0 leaves the list empty, which is how a component not owned looks to NextLines.
    if (t.level) data.carComp.push_back({60, "head_test", t.level});
    EXPECT_EQ(CompRules::NextLines(data, r), t.lines) << t.level;
  }
  // The rig agrees with the card: the drill's part of the attack (0.5 counted
  // twice, times 10) goes from 10 at level 1 to 15 at level 5, as 0.5 to 0.75.
  data.headCompId = 60;
  // Init runs once, before the levels are set; GetAtk follows the later changes to carComp without
  // another call.
  data.Init();
  data.carComp = {{60, "head_test", 1}};
  const double atk1 = data.GetAtk();
  data.carComp = {{60, "head_test", 5}};
  const double atk5 = data.GetAtk();
  // Taking the difference cancels whatever else adds to the attack, leaving 15 - 10.
  EXPECT_NEAR(atk5 - atk1, 5, 1e-9);
}

}  // namespace
