// The surface shop's money rules at their edges: gold prices, repair and
// refuel charges, and a sale that pays for exactly what it takes.
#include "EconomyFixture.h"
#include "economy/counters/SurfaceRules.h"
#include "economy/items/CenterShopItemAssets.h"
#include "world/GoodsItemAssets.h"

namespace {

class SurfaceRulesTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    for (int id = 1; id <= 3; ++id) {
      GoodsItemAssets g;
      g.id = id;
      g.title = "矿" + std::to_string(id);
      g.coin = 10 * id;
      ores.push_back(g);
    }
  }
  std::vector<GoodsItemAssets> ores;
};

TEST_F(SurfaceRulesTest, BuyingTakesExactlyThePriceAndCountsUnits) {
  const CenterShopItemAssets bomb{2, "小型炸弹", "", "sp_icon_2", 10};
  const CenterShopItemAssets fuel{5, "燃料罐", "", "sp_icon_5", 15};
  EXPECT_EQ(SurfaceRules::BuyQuestion(bomb), "请确认是否以[10金币]购买[小型炸弹]");
  data.goldCoin = 9;
  EXPECT_FALSE(SurfaceRules::Buy(data, bomb));
  EXPECT_EQ(data.goldCoin, 9);
  EXPECT_TRUE(data.sps.empty());
  data.goldCoin = 35;
  EXPECT_TRUE(SurfaceRules::Buy(data, bomb));
  EXPECT_TRUE(SurfaceRules::Buy(data, fuel));
  EXPECT_TRUE(SurfaceRules::Buy(data, bomb));
  EXPECT_EQ(data.goldCoin, 0) << "exactly the price left 0";
  ASSERT_EQ(data.sps.size(), 2u);
  EXPECT_EQ(data.sps[0].id, 2);
  EXPECT_EQ(data.sps[0].num, 2) << "an owned item counts up";
  EXPECT_EQ(data.sps[1].id, 5) << "a new item is appended";
  EXPECT_EQ(data.sps[1].num, 1);
}

TEST_F(SurfaceRulesTest, RepairAndRefuelChargeWholeMissingUnitsEvenIntoDebt) {
  const double fullLife = data.GetLifeMax(), fullFuel = data.GetOliMax();
  struct Case {
    double life, oli;
    int coin;
    int lifeCharge, oliCharge;
  } cases[] = {
      {fullLife, fullFuel, 100, 0, 0},                // already full: free
      {fullLife - 37.6, fullFuel, 100, 74, 0},        // 37.6 missing at 2 each
      {fullLife, fullFuel - 0.9, 100, 0, 0},          // 0.9 missing: truncated to 0
      {fullLife + 10, fullFuel, 100, -20, 0},         // above full: lowered, credited
      {fullLife - 100, fullFuel - 50, 10, 200, 100},  // never refused: into debt
      {fullLife - 10, fullFuel, -50, 20, 0},          // a negative balance is served too
  };
  for (const Case& c : cases) {
    data.life = c.life;
    data.oli = c.oli;
    data.coin = c.coin;
    EXPECT_EQ(SurfaceRules::Repair(data, 2), c.lifeCharge) << c.life;
    EXPECT_EQ(SurfaceRules::Refuel(data, 2), c.oliCharge) << c.oli;
    EXPECT_EQ(data.coin, c.coin - c.lifeCharge - c.oliCharge);
    EXPECT_EQ(data.life, fullLife);
    EXPECT_EQ(data.oli, fullFuel);
  }
  EXPECT_EQ(SurfaceRules::Charge(std::nan(""), 2), 0);
  EXPECT_EQ(SurfaceRules::Charge(1e300, 2), std::numeric_limits<int>::max());
}

TEST_F(SurfaceRulesTest, ASalePaysForWhatItCountedAndTakesNothingElse) {
  data.ores = {{1, 3}, {3, 2}};
  SurfaceRules::Count counted = SurfaceRules::CountHold(data, ores);
  EXPECT_EQ(counted.money, 3 * 10 + 2 * 30);
  // While the counter is open two more pieces come in: one of a counted
  // kind, one new kind. The sale leaves both in the hold.
  data.ores[0].num += 1;
  data.ores.push_back({2, 1});
  data.coin = 0;
  EXPECT_EQ(SurfaceRules::Sell(data, counted, ores), 90);
  EXPECT_EQ(data.coin, 90);
  ASSERT_EQ(data.ores.size(), 2u);
  EXPECT_EQ(data.ores[0].id, 1);
  EXPECT_EQ(data.ores[0].num, 1);
  EXPECT_EQ(data.ores[1].id, 2);

  // Ore thrown away after the count is not paid for.
  data.ores = {{3, 4}};
  counted = SurfaceRules::CountHold(data, ores);
  data.ores[0].num = 1;
  EXPECT_EQ(SurfaceRules::Sell(data, counted, ores), 30);
  EXPECT_TRUE(data.ores.empty());
}

TEST_F(SurfaceRulesTest, OreIdsTheCatalogueDoesNotKnowStayInTheRecordUnsold) {
  data.ores = {{0, 2}, {2, 1}, {99, 5}, {-4, 1}};
  SurfaceRules::Count counted = SurfaceRules::CountHold(data, ores);
  EXPECT_EQ(counted.money, 20);
  EXPECT_EQ(counted.pieces.size(), 1u);
  data.coin = 0;
  EXPECT_EQ(SurfaceRules::Sell(data, counted, ores), 20);
  ASSERT_EQ(data.ores.size(), 3u);
  EXPECT_EQ(data.ores[0].id, 0);
  EXPECT_EQ(data.ores[1].id, 99);
  EXPECT_EQ(data.ores[1].num, 5);
  EXPECT_EQ(SurfaceRules::Ore(ores, 3)->coin, 30);
  EXPECT_EQ(SurfaceRules::Ore(ores, 4), nullptr);
}

}  // namespace
