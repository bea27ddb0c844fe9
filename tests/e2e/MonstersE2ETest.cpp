// Monsters through the real binary: a spawned monster is drilled dead by the
// rig, another marches on the base and wears its life down.
#include "GameRun.h"

namespace {

using e2e::json;

using MonstersE2ETest = e2e::GameRun;

TEST_F(MonstersE2ETest, TheRigDrillsOneMonsterDeadWhileAnotherShootsAtTheBase) {
  auto run = Run(Script("monsters_wave.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectReplays();  // its recording plays again to the same state
  json spawned = Dump("spawned.json"), after = Dump("after.json");
  EXPECT_THAT(Strings(spawned["templates"]),
              ::testing::IsSupersetOf({"Monster_Crawler", "Monster_Thrower", "Box_Chest",
                                       "Nest_Surface", "Bullet_Rock"}));
  ASSERT_EQ(spawned["monsters"].size(), 2u);
  EXPECT_EQ(spawned["monsters"][0]["mode"], "march");
  EXPECT_EQ(spawned["monsters"][0]["life"], spawned["monsters"][0]["maxLife"]);

  ASSERT_EQ(after["monsters"].size(), 1u) << "the one at the rig was drilled dead";
  const json& left = after["monsters"][0];
  EXPECT_LT(left["x"].get<double>(), 4.5) << "it marched to the core at x = 2.5";
  EXPECT_TRUE(left["firing"].get<bool>());
  const double baseLife = after["player"]["hartLife"];
  EXPECT_LT(baseLife, 100) << "its shots reached the base";
  EXPECT_NE(after["hud"]["hartLifeText"], "100/100") << "the HUD's base line shows it";
  EXPECT_TRUE(after["projectiles"].is_number_integer());
  ASSERT_TRUE(after["points"].contains("Base"));
  EXPECT_NEAR(after["points"]["Base"][0].get<double>(), 2.5, 1e-6);

  // Parked by the core, the base is repaired for 2 energy a point.
  json repaired = Dump("repaired.json");
  const double lifeThen = repaired["player"]["hartLife"];
  EXPECT_GT(lifeThen, baseLife);
  EXPECT_LT(repaired["player"]["coin"].get<int>(), after["player"]["coin"].get<int>());
}

}  // namespace
