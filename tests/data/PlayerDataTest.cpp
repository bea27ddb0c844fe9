// The player record: its stored keys, Init, and the stats derived from the
// equipped components and their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using Days = CarCompAssets::Days;

// The keys and their order are what a save file looks like, so renaming, moving or adding a stored
// field shows up here, as does a changed starting value.
TEST(PlayerDataKeys, NewRecordSavesItsKeysInOrderWithNewGameValues) {
  EXPECT_TRUE(dr::FieldsInDeclarationOrder<PlayerData>());
  EXPECT_TRUE(dr::FieldsInDeclarationOrder<PlayerCarCompData>());
  EXPECT_TRUE(dr::FieldsInDeclarationOrder<ChuanSongData>());
  // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them by
  // name and hide a change of order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(dr::ToJson(PlayerData()));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  const std::vector<std::string> expected = {"version",     "space",      "hartLife",
                                             "hartLifeMax", "maxDeep",    "chuanSongData",
                                             "life",        "lifeMax",    "oli",
                                             "oliMax",      "itemMax",    "flyForce",
                                             "runSpeed",    "atk",        "def",
                                             "decOli",      "coin",       "goldCoin",
                                             "ores",        "carComp",    "sps",
                                             "headCompId",  "flyCompId",  "tailCompId",
                                             "bodyCompId",  "footCompId", "activeTaskIndex",
                                             "wreckReset"};
  EXPECT_EQ(keys, expected);

  // life and oli start above lifeMax and oliMax because those two hold only the record's own part;
  // the equipped components add to it. Whole numbers here match stored doubles, as the JSON
  // library compares numbers by value.
  const nlohmann::ordered_json newGame = {{"version", 1},
                                          {"space", "(20.0, 1.0, 0.0)"},
                                          {"hartLife", 100},
                                          {"hartLifeMax", 100},
                                          {"maxDeep", 0},
                                          {"chuanSongData", nlohmann::json::array()},
                                          {"life", 240},
                                          {"lifeMax", 100},
                                          {"oli", 200},
                                          {"oliMax", 100},
                                          {"itemMax", 10},
                                          {"flyForce", 0},
                                          {"runSpeed", 0},
                                          {"atk", 0},
                                          {"def", 0},
                                          {"decOli", 0},
                                          {"coin", 500},
                                          {"goldCoin", 0},
                                          {"ores", nlohmann::json::array()},
                                          {"carComp", nlohmann::json::array()},
                                          {"sps", nlohmann::json::array()},
                                          {"headCompId", 13},
                                          {"flyCompId", 6},
                                          {"tailCompId", 18},
                                          {"bodyCompId", 1},
                                          {"footCompId", 9},
                                          {"activeTaskIndex", 0},
                                          {"wreckReset", false}};
  EXPECT_EQ(json, newGame);
}

TEST(PlayerDataKeys, ListRecordsKeepTheirKeyOrderAndNewValues) {
  PlayerData data;
  // Each list gets one element made by its default constructor, which shows the values a new
  // element starts with: level 1 for a component, and the status written as a number, not a name.
  data.chuanSongData.emplace_back();
  data.carComp.emplace_back();
  data.ores.emplace_back();
  data.sps.emplace_back();
  const std::string text = dr::ToJson(data);
  EXPECT_NE(text.find(R"("chuanSongData":[{"index":"","space":"","status":2}])"),
            std::string::npos);
  EXPECT_NE(text.find(R"("carComp":[{"id":0,"carName":"","level":1}])"), std::string::npos);
  EXPECT_NE(text.find(R"("ores":[{"id":0,"num":0}])"), std::string::npos);
  EXPECT_NE(text.find(R"("sps":[{"id":0,"num":0}])"), std::string::npos);
}

// Leaves every stat at its default of zero, so a test sees only the contributions it sets itself.
CarCompAssets Comp(int id, const char* carName, Days type) {
  CarCompAssets r;
  r.id = id;
  r.title = "部件";
  r.carName = carName;
  r.type = type;
  return r;
}

// A catalogue with awkward decimals, so sums in double and float differ.
class PlayerDataStats : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    // Capturing starts before any test calls Init, whose messages about missing or unowned
    // components are checked later.
    dr::Log::StartCapture();
    holder_ = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
    CarCompAssets head = Comp(13, "h", Days::Head);
    head.atk = 0.7, head.decOli = 0.1, head.lifeMax = 3.3, head.def = 0.1;
    CarCompAssets fly = Comp(6, "f", Days::Fly);
    fly.flyForce = 0.3, fly.decOli = 0.2, fly.oliMax = 1.1;
    CarCompAssets tail = Comp(18, "t", Days::Tail);
    tail.oliMax = 50.5, tail.runSpeed = 0.1, tail.decOli = -0.05, tail.itemMax = 3;
    CarCompAssets body = Comp(1, "b", Days::Body);
    body.lifeMax = 20.2, body.itemMax = 5, body.def = 1.7, body.atk = 0.1, body.decOli = 0.1;
    CarCompAssets foot = Comp(9, "o", Days::Foot);
    foot.runSpeed = 1.3, foot.def = 0.2, foot.decOli = 0.05, foot.flyForce = 0.1;
    // A second body that no new game equips. Tests select it through bodyCompId to push the fuel
    // burn below zero.
    CarCompAssets saver = Comp(2, "b2", Days::Body);
    saver.decOli = -2;
    // The first five stand in equipment order, so index 3 is the plain body both here and in
    // PlayerCarComp.
    holder_->carCompAssets = {head, fly, tail, body, foot, saver};
  }
  void TearDown() override {
    dr::Log::StopCapture();
    dr::Engine::Get().Reset();
  }
  void SetLevels(PlayerData& data, const std::array<int, 5>& levels) {
    // Levels belong to the owned list, while PlayerCarComp points at catalogue records, so the
    // name links the two. Init must have run, and each equipped component must be both found and
    // owned, or a null pointer is followed.
    for (size_t k = 0; k < 5; ++k)
      data.GetCarCompByName(data.PlayerCarComp[k]->carName)->level = levels[k];
  }
  // Σ field × factor over the equipped entries, in equipment order, as double.
  static double Sum(const PlayerData& data, double CarCompAssets::*field,
                    const std::array<int, 5>& factor) {
    // The order of the additions matters: the tests compare doubles exactly, and floating-point
    // sums can differ in the last bit when the terms are added in another order. Callers add the
    // record's own part last for the same reason.
    double sum = 0;
    for (size_t k = 0; k < 5; ++k)
      sum += data.PlayerCarComp[k]->*field * static_cast<double>(factor[k]);
    return sum;
  }
  AllCarComp* holder_ = nullptr;
};

TEST_F(PlayerDataStats, InitOnANewRecordEquipsAndOwnsTheStartersAtLevelOne) {
  PlayerData data;
  data.Init();
  // Head, flight, tail, body, foot: the arrays of levels and factors in the tests below use the
  // same order.
  const std::vector<int> order = {13, 6, 18, 1, 9};
  ASSERT_EQ(data.PlayerCarComp.size(), 5u);
  ASSERT_EQ(data.carComp.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    ASSERT_NE(data.PlayerCarComp[k], nullptr);
    EXPECT_EQ(data.PlayerCarComp[k]->id, order[k]);
    EXPECT_EQ(data.carComp[k].id, order[k]);
    EXPECT_EQ(data.carComp[k].carName, data.PlayerCarComp[k]->carName);
    EXPECT_EQ(data.carComp[k].level, 1);
  }
  EXPECT_EQ(data.headComp, data.PlayerCarComp[0]);
  EXPECT_EQ(data.flyComp->id, 6);
  EXPECT_EQ(data.tailComp->id, 18);
  EXPECT_EQ(data.bodyComp->id, 1);
  EXPECT_EQ(data.footComp->id, 9);

  // Applying the record again (as after every equip) neither duplicates nor resets ownership.
  data.carComp[0].level = 3;
  // Component 2 is not owned, and the second Init does not add it: the owned list is filled only
  // when it is empty. Only the references are set again from the ids.
  data.bodyCompId = 2;
  data.Init();
  EXPECT_EQ(data.carComp.size(), 5u);
  EXPECT_EQ(data.carComp[0].level, 3);
  EXPECT_EQ(data.PlayerCarComp[3]->id, 2);
}

TEST_F(PlayerDataStats, InitLeavesAnOwnedListAloneEvenWithoutTheEquippedComponent) {
  PlayerData data;
  // Of the five equipped components only the flight unit is owned, and 77 is not in the catalogue
  // at all. Both entries must stay, or loading a save would lose what the player has.
  data.carComp = {{6, "f", 2}, {77, "gone", 4}};
  data.Init();
  ASSERT_EQ(data.carComp.size(), 2u);
  EXPECT_EQ(data.carComp[1].carName, "gone");
  EXPECT_EQ(data.PlayerCarComp.size(), 5u);
  EXPECT_TRUE(dr::Log::Captured("equipped component 13 (h) is not owned; it counts at level 1"));
  // The unowned components count at level 1; the owned flight unit at its level 2 (factor 1).
  data.carComp[0].level = 5;
  // Level 5 gives the flight unit factor 2. Its 0.3 counts twice and the foot's 0.1 once, about
  // 0.7 in all.
  const std::array<int, 5> factor = {1, 2, 1, 1, 1};
  EXPECT_EQ(data.GetFlyForce(), Sum(data, &CarCompAssets::flyForce, factor) + data.flyForce);
}

TEST_F(PlayerDataStats, UnknownEquippedIdLeavesAnEmptyReferenceThatAddsNothing) {
  PlayerData data;
  data.footCompId = 404;
  data.Init();
  EXPECT_EQ(data.footComp, nullptr);
  ASSERT_EQ(data.PlayerCarComp.size(), 5u);
  // The missing foot keeps its place as a null entry, so an index still means the same slot. Code
  // that walks the list has to check for null.
  EXPECT_EQ(data.PlayerCarComp[4], nullptr);
  // A component that was not found cannot be owned, so a new record gets four entries instead of
  // five.
  EXPECT_EQ(data.carComp.size(), 4u);
  EXPECT_TRUE(dr::Log::Captured("equipped component 404 is not in the catalogue"));
  EXPECT_EQ(data.GetRunSpeed(), 0.1);  // the tail's only; the foot is missing
}

TEST_F(PlayerDataStats, WithoutACatalogueNothingResolves) {
  // The catalogue has to go before Init, which looks the ids up in it.
  dr::Object::DestroyImmediate(holder_->gameObject());
  PlayerData data;
  data.Init();
  EXPECT_EQ(data.headComp, nullptr);
  EXPECT_TRUE(data.carComp.empty());
  // Only the record's own parts are left: 100 for life and 10 for cargo.
  EXPECT_EQ(data.GetLifeMax(), 100);
  EXPECT_EQ(data.GetItemMax(), 10);
}

TEST_F(PlayerDataStats, DerivedStatsFollowTheLevelFactors) {
  struct Case {
    std::array<int, 5> levels;
    std::array<int, 5> factor;     // levels 1–4 count once, 5–8 twice, 9–12 three times
    std::array<int, 5> atkFactor;  // one more than factor
    bool withBase;
  };
  // The first three rows give all slots the same level, on either side of the step from 4 to 5.
  // The last two mix levels, so a factor applied to the wrong slot changes the sum, and they reach
  // the steps at 9 and 13.
  const Case cases[] = {
      {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, false},
      {{4, 4, 4, 4, 4}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, false},
      {{5, 5, 5, 5, 5}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, false},
      {{1, 4, 5, 8, 9}, {1, 1, 2, 2, 3}, {2, 2, 3, 3, 4}, true},
      {{9, 5, 3, 12, 13}, {3, 2, 1, 3, 4}, {4, 3, 2, 4, 5}, true},
  };
  for (const Case& c : cases) {
    PlayerData data;
    // Init comes first because it fills the owned list in which SetLevels looks up the names.
    data.Init();
    SetLevels(data, c.levels);
    if (c.withBase) {
      // Own parts that are not zero show that they are added once, whatever the levels are.
      data.lifeMax = 80.5, data.oliMax = 120.25, data.itemMax = 12, data.runSpeed = 0.4;
      data.flyForce = 0.15, data.def = 2.5, data.atk = 1.1, data.decOli = 0.35;
    }
    SCOPED_TRACE(testing::Message() << "levels " << c.levels[0] << c.levels[1] << c.levels[2]
                                    << c.levels[3] << c.levels[4]);
    EXPECT_EQ(data.GetLifeMax(), Sum(data, &CarCompAssets::lifeMax, c.factor) + data.lifeMax);
    EXPECT_EQ(data.GetOliMax(), Sum(data, &CarCompAssets::oliMax, c.factor) + data.oliMax);
    EXPECT_EQ(data.GetRunSpeed(), Sum(data, &CarCompAssets::runSpeed, c.factor) + data.runSpeed);
    EXPECT_EQ(data.GetFlyForce(), Sum(data, &CarCompAssets::flyForce, c.factor) + data.flyForce);
    EXPECT_EQ(data.GetDef(), Sum(data, &CarCompAssets::def, c.factor) + data.def);
    // The record's own attack is inside the bracket and is multiplied by ten too. With all levels
    // at 1, head 0.7 and body 0.1 count twice, which gives about 1.6 and an attack of about 16.
    EXPECT_EQ(data.GetAtk(), (Sum(data, &CarCompAssets::atk, c.atkFactor) + data.atk) * 10);
    int items = 0;
    // Cargo is summed in whole numbers. At level 1 the tail's 3 and the body's 5 plus the record's
    // 10 make 18.
    for (size_t k = 0; k < 5; ++k) items += data.PlayerCarComp[k]->itemMax * c.factor[k];
    EXPECT_EQ(data.GetItemMax(), items + data.itemMax);
    // The sum is narrowed to float before it is compared with the floor, and only the result is
    // widened again. Doing the steps in another order gives a different last digit and fails the
    // exact comparison.
    const float burn =
        static_cast<float>(Sum(data, &CarCompAssets::decOli, c.factor) + data.decOli);
    EXPECT_EQ(data.GetDecOli(), static_cast<double>(std::max(burn, 0.1f)));
  }
}

TEST_F(PlayerDataStats, LevelFiveDoublesAndLevelFourChangesNothing) {
  // Only the body contributes here: lifeMax 20 and atk 3, the numbers of the worked example.
  for (CarCompAssets& r : holder_->carCompAssets) r = Comp(r.id, r.carName.c_str(), r.type);
  // Index 3 is the plain body. The loop above has set the stats of all the other components back
  // to zero.
  holder_->carCompAssets[3].lifeMax = 20;
  holder_->carCompAssets[3].atk = 3;
  holder_->carCompAssets[3].itemMax = 5;
  PlayerData data;
  data.Init();
  // At level 5 the body counts twice for life and cargo and three times for attack: 100 + 2 * 20 =
  // 140, 3 * 3 * 10 = 90 and 10 + 2 * 5 = 20.
  const std::pair<int, std::array<double, 3>> table[] = {// level -> life max, attack, cargo
                                                         {1, {120, 60, 15}},
                                                         {4, {120, 60, 15}},
                                                         {5, {140, 90, 20}},
                                                         {6, {140, 90, 20}}};
  for (auto [level, expected] : table) {
    // No Init follows: the getters read the levels at each call, so a new level counts at once.
    data.GetCarCompByName("b")->level = level;
    EXPECT_EQ(data.GetLifeMax(), expected[0]) << "level " << level;
    EXPECT_EQ(data.GetAtk(), expected[1]) << "level " << level;
    EXPECT_EQ(data.GetItemMax(), expected[2]) << "level " << level;
  }
  data.carComp[3].level = 1;
  // Changed in the catalogue itself, and seen by data because its references point there. Attack
  // may fall to zero; it has no floor as the fuel burn has.
  holder_->carCompAssets[3].atk = 0;
  EXPECT_EQ(data.GetAtk(), 0);
}

TEST_F(PlayerDataStats, FuelBurnIsTakenInSinglePrecisionWithAFloorOfPointOne) {
  PlayerData data;
  data.Init();
  // The terms stand in equipment order, so rounding goes the same way as in the record. They come
  // to about 0.4, well above the floor.
  const double inDouble = 0.1 + 0.2 + -0.05 + 0.1 + 0.05;
  EXPECT_EQ(data.GetDecOli(), static_cast<double>(static_cast<float>(inDouble)));
  EXPECT_NE(data.GetDecOli(), inDouble);  // narrowed, not the double sum

  // With this body the sum is 0.1 + 0.2 - 0.05 - 2 + 0.05, about -1.7.
  data.bodyCompId = 2;  // saves 2 units of fuel: the sum goes below zero
  data.Init();
  EXPECT_EQ(data.GetDecOli(), static_cast<double>(0.1f));
  // The floor is the float 0.1f, which as a double is slightly more than 0.1, so comparing the
  // result with the literal 0.1 fails.
  EXPECT_NE(data.GetDecOli(), 0.1);
  data.bodyCompId = 1;  // back to the plain body; the record's own part cancels the rest
  data.Init();
  // The sum is now zero, not negative, and is still raised to the floor.
  data.decOli = -inDouble;
  EXPECT_EQ(data.GetDecOli(), static_cast<double>(0.1f));
}

// A record holds whatever its file says: sums of its values must neither
// wrap around nor become infinite.
TEST_F(PlayerDataStats, HugeRecordValuesGiveSaturatedStats) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr double kBig = std::numeric_limits<double>::max();
  struct Case {
    const char* what;
    // A plain function pointer is enough, as none of the lambdas captures anything. They run after
    // Init, because some of them change carComp[3], which a new record does not have before that.
    void (*edit)(PlayerData&);
    int itemMax;
    int load;
  };
  // Tail and body carry 3 + 5 = 8, so the smallest base gives kMin + 8 and an untouched record 18.
  // One step per four levels makes the factor for the largest level about 537 million; times the
  // body's 5 that is more than an int holds, so the result stops at kMax. The ore rows do the same
  // to the load and leave the capacity alone.
  const Case cases[] = {
      {"largest base capacity", [](PlayerData& d) { d.itemMax = kMax; }, kMax, 0},
      {"smallest base capacity", [](PlayerData& d) { d.itemMax = kMin; }, kMin + 8, 0},
      {"largest level", [](PlayerData& d) { d.carComp[3].level = kMax; }, kMax, 0},
      {"smallest level", [](PlayerData& d) { d.carComp[3].level = kMin; }, kMin, 0},
      {"two full ore counts",
       [](PlayerData& d) {
         d.ores = {{1, kMax}, {2, kMax}};
       },
       18, kMax},
      {"two empty ore counts",
       [](PlayerData& d) {
         d.ores = {{1, kMin}, {2, kMin}};
       },
       18, kMin},
  };
  for (const Case& c : cases) {
    PlayerData data;
    data.Init();
    c.edit(data);
    EXPECT_EQ(data.GetItemMax(), c.itemMax) << c.what;
    EXPECT_EQ(data.GetLoad(), c.load) << c.what;
  }
  PlayerData data;
  data.Init();
  data.atk = kBig;
  data.lifeMax = kBig;
  data.decOli = kBig;
  data.carComp[0].level = kMax;
  // Attack is multiplied by ten, which takes this value past the range of a double; the result
  // must be the largest finite number, not infinity.
  EXPECT_EQ(data.GetAtk(), kBig);
  EXPECT_EQ(data.GetLifeMax(), kBig);
  // The limit is that of float here, because the burn is narrowed: a double this large has no
  // finite float.
  EXPECT_EQ(data.GetDecOli(), std::numeric_limits<float>::max());
  data.lifeMax = -kBig;
  // Life is limited to finite numbers but not kept above zero.
  EXPECT_EQ(data.GetLifeMax(), -kBig);
}

TEST_F(PlayerDataStats, LookupsFindTheFirstMatchExactly) {
  PlayerData data;
  // Init is not called and the catalogue plays no part: both lookups search only the record's own
  // lists. Two entries named "b" show that the first wins; "B" and "b " show that case and spaces
  // count.
  data.carComp = {{1, "b", 2}, {5, "B", 3}, {6, "b", 4}};
  EXPECT_EQ(data.GetCarCompByName("b"), &data.carComp[0]);
  EXPECT_EQ(data.GetCarCompByName("B"), &data.carComp[1]);
  EXPECT_EQ(data.GetCarCompByName("b "), nullptr);
  data.ores = {{3, 1}, {4, 2}, {3, 9}};
  // The result points into the list itself, so a change through it changes the record, and adding
  // to the list may leave it dangling.
  EXPECT_EQ(data.GetOreById(3), &data.ores[0]);
  EXPECT_EQ(data.GetOreById(4)->num, 2);
  EXPECT_EQ(data.GetOreById(5), nullptr);
}

}  // namespace
