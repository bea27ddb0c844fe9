// The surface base's services played through the real binary.
#include <algorithm>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;

// These names serve twice: as button names in a dump's list and as keys of its points, so they
// must match the game's spelling in both.
const std::vector<std::string> kFunctionButtons = {"OpenWorkshop", "OpenStore", "OpenService",
                                                   "OpenSale"};

// Drives the base's counters, shop, workshop and equipment screen by script and checks each step
// twice: in the labels the player reads and in the player's record behind them. A test either
// writes a record that parks the rig at the place it needs, or starts without one to get a new
// game's values. The amounts are chosen so that a price, a refund or a refusal can be worked out
// by hand.
class EconomyE2ETest : public e2e::GameRun {
 protected:
  /// The function buttons shown in a dump.
  static std::vector<std::string> Shown(const json& dump) {
    // Other buttons are left out and the dump's order is kept. Comparing the result with a list of
    // one name therefore also proves that no second service button is shown.
    std::vector<std::string> out;
    for (const std::string& b : Strings(dump["buttons"]))
      if (std::count(kFunctionButtons.begin(), kFunctionButtons.end(), b)) out.push_back(b);
    return out;
  }
};

TEST_F(EconomyE2ETest, EachPointShowsItsButtonWhileTheRigStandsThere) {
  auto r = Run(Script("base_points.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json driving = Dump("driving.json");
  // Four points of service and the base's core, each near the start (x = 20)
  // and at the rig's resting height.
  ASSERT_EQ(driving["points"].size(), 5u);
  EXPECT_TRUE(driving["points"].contains("Base"));
  for (const std::string& name : kFunctionButtons) {
    const json& at = driving["points"][name];
    // The start is at x = 20, so this asks for a point to the right of x = 4.
    EXPECT_LT(20 - at[0].get<double>(), 16) << name;
    EXPECT_NEAR(at[1].get<double>(), 0.45, 0.05) << name;
  }
  EXPECT_LT(driving["vehicle"]["x"].get<double>(),
            driving["points"]["OpenSale"][0].get<double>() + 0.6)
      << "3 s of driving reach the sale counter";

  EXPECT_EQ(Shown(Dump("service.json")), std::vector<std::string>{"OpenService"});
  // Between two points no service button may linger from the one just left.
  EXPECT_TRUE(Shown(Dump("between.json")).empty());
  EXPECT_EQ(Shown(Dump("workshop.json")), std::vector<std::string>{"OpenWorkshop"});
  EXPECT_EQ(Dump("workshop.json")["panels"], json::array());
}

// Both scripts stop at their second line with status 2. Both are still on the title, where there
// is no vehicle, yet the second one complains about the number: the arguments are checked before
// the vehicle is looked for. A decimal comma is refused as a whole and not read as 14.
TEST_F(EconomyE2ETest, WarpNeedsTheRigAndNumbers) {
  auto title = Run(dir.Write("warp_title.txt", "frames 2\nwarp 14.5 0.45\n"), Quick());
  EXPECT_EQ(title.status, 2);
  EXPECT_THAT(title.err, ::testing::HasSubstr("script line 2: warp: there is no vehicle"));
  auto bad = Run(dir.Write("warp_bad.txt", "frames 2\nwarp 14,5 0\n"), Quick());
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.err, ::testing::HasSubstr(
                           "script line 2: warp needs a number in -1e+06 ... 1e+06, got '14,5'"));
}

}  // namespace

namespace {

// The rig parked at the base with a load, some damage, money and gold; ore
// id 42 and special item 77 are unknown to the catalogues (a record from a
// later version): they are skipped on screen and kept in the record.
constexpr const char* kLoaded =
    R"j({"version":2,"life":50,"oli":30.5,"coin":100,"goldCoin":25,"hartLife":100,
        "ores":[{"id":1,"num":3},{"id":42,"num":7},{"id":4,"num":2}],
        "sps":[{"id":77,"num":2}],"space":"(14.50, 0.45, 0.00)"})j";

TEST_F(EconomyE2ETest, TheSaleCounterPaysForTheLoadAndKeepsWhatItCannotValue) {
  WriteSave("Player_data", kLoaded);
  auto r = Run(Script("economy_sale.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectReplays();  // its recording plays again to the same state
  json open = Dump("open.json");
  EXPECT_THAT(Strings(open["panels"]), ::testing::ElementsAre("SalePanel"));
  EXPECT_THAT(Strings(open["buttons"]), Contains("Ore_1"));
  EXPECT_THAT(Strings(open["buttons"]), Contains("Ore_4"));
  EXPECT_THAT(Strings(open["buttons"]), Not(Contains("Ore_42")));
  EXPECT_EQ(open["labels"]["SaleTotal"], "总能量值：105") << "3 x 5 + 2 x 45";
  // With one ore selected the label changes from the load's total to the value of a single piece,
  // 45 for id 4, although two are held.
  EXPECT_EQ(Dump("selected.json")["labels"]["SaleTotal"], "能量值：45");
  EXPECT_EQ(Dump("selected.json")["labels"]["OreTitle"], "银矿");
  json sold = Dump("sold.json");
  // The 100 energy of the record plus the 105 of the load.
  EXPECT_EQ(sold["player"]["coin"], 205);
  EXPECT_EQ(sold["labels"]["SaleTotal"], "总能量值：0");
  // Selling removes the two known ores and leaves the unknown one with its full count, both in the
  // running game and in the saved file below.
  EXPECT_EQ(sold["player"]["ores"], json::parse(R"([{"id":42,"num":7}])"));
  EXPECT_EQ(Dump("closed.json")["panels"], json::array());
  EXPECT_EQ(ReadSave("Player_data")["ores"], json::parse(R"([{"id":42,"num":7}])"));
  EXPECT_EQ(ReadSave("Player_data")["sps"], json::parse(R"([{"id":77,"num":2}])"));
}

// The 100 energy of the record covers neither service, so both must go through on credit and leave
// the balance negative.
TEST_F(EconomyE2ETest, TheServiceCounterRepairsAndRefuelsEvenIntoDebt) {
  WriteSave("Player_data", kLoaded);
  auto r = Run(Script("economy_service.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dump("open.json")["labels"]["RepairInfo"], "耐久：50/120  维修费用：140能量");
  // The tank holds 30.5: the label truncates it to 30, but the price comes from the real gap, 150
  // - 30.5 = 119.5, cut to 119. Counting from the shown 30 would give 240.
  EXPECT_EQ(Dump("open.json")["labels"]["RefuelInfo"], "燃料：30/150  加油费用：238能量");
  json served = Dump("served.json");
  // 70 points of life and 119.5 of fuel (truncated to 119) at 2 energy each.
  EXPECT_EQ(served["player"]["coin"], 100 - 140 - 238);
  EXPECT_EQ(served["player"]["life"], 120);
  EXPECT_EQ(served["player"]["oli"], 150);
  EXPECT_EQ(served["hud"]["coinText"], "-278");
}

// No record is written here, so the rig has a new game's values, 240 life and 200 fuel. Being
// above full turns the price around: 120 points and 50 of fuel are paid back at 2 energy each, and
// the rig comes down to 120 and 150.
TEST_F(EconomyE2ETest, ANewRigAboveFullIsPaidBackAtTheServiceCounterAndSaysSo) {
  auto r = Run(Script("economy_service_new.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json open = Dump("open.json");
  EXPECT_EQ(open["hud"]["lifeText"], "240/120") << "the new record's life, above full";
  EXPECT_EQ(open["labels"]["RepairInfo"], "耐久：240/120  维修退还：240能量");
  EXPECT_EQ(open["labels"]["RefuelInfo"], "燃料：200/150  加油退还：100能量");
  json served = Dump("served.json");
  EXPECT_EQ(served["player"]["coin"], 500 + 240 + 100);
  EXPECT_EQ(served["player"]["life"], 120);
  EXPECT_EQ(served["player"]["oli"], 150);
  // At exactly full the label is back to a cost, of 0; the refund wording belongs to values above
  // full.
  EXPECT_EQ(served["labels"]["RepairInfo"], "耐久：120/120  维修费用：0能量");
}

TEST_F(EconomyE2ETest, TheItemShopSellsForGoldAndRefusesWhatItCannotPay) {
  WriteSave("Player_data", kLoaded);
  auto r = Run(Script("economy_store.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectReplays();  // its recording plays again to the same state
  json open = Dump("open.json");
  const auto buttons = Strings(open["buttons"]);
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "Buy"), 6) << "one row per item on sale";
  // The window covers the HUD's gold: the shop says what there is to spend.
  EXPECT_EQ(open["labels"]["StoreGold"], "金币：25");
  // Clicking the purchase only asks. The gold and the bag change once the dialog is confirmed, as
  // the next dump shows.
  EXPECT_EQ(Dump("asked.json")["dialogs"], json::array({"请确认是否以[10金币]购买[小型炸弹]"}));
  json bought = Dump("bought.json");
  EXPECT_THAT(Strings(bought["tips"]), Contains("购买成功"));
  EXPECT_EQ(bought["labels"]["StoreGold"], "金币：15");
  EXPECT_EQ(bought["dialogs"], json::array());
  EXPECT_EQ(bought["player"]["goldCoin"], 15);
  // The new item is added behind the unknown one, which stays as it was. Array order counts in
  // this comparison, key order does not.
  EXPECT_EQ(bought["player"]["sps"], json::parse(R"([{"id":77,"num":2},{"id":2,"num":1}])"));
  json refused = Dump("refused.json");
  // The second item asked for costs more than the 15 gold left, so confirming it raises the tip
  // and takes nothing.
  EXPECT_THAT(Strings(refused["tips"]), Contains("金币不足"));
  EXPECT_EQ(refused["dialogs"].size(), 1u) << "the dialog stays open until cancelled";
  EXPECT_EQ(refused["player"]["goldCoin"], 15);
  EXPECT_EQ(Dump("cancelled.json")["dialogs"], json::array());
}

// The 1000 energy is used up exactly: 800 for the unlock leaves 200, and the step to level 2 costs
// those 200. A balance of 0 also shows that a price may equal what is held.
TEST_F(EconomyE2ETest, AWorkshopCardUnlocksUpgradesAndEquipsADrill) {
  WriteSave("Player_data", R"j({"version":2,"coin":1000,"space":"(5.50, 0.45, 0.00)"})j");
  auto r = Run(Script("economy_workshop.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json open = Dump("open.json");
  EXPECT_THAT(Strings(open["buttons"]), Contains("UnLock"));
  json unlocked = Dump("unlocked.json");
  EXPECT_EQ(unlocked["player"]["coin"], 200);
  json asked = Dump("asked.json");
  EXPECT_EQ(asked["dialogs"], json::array({"升至[2]级需要200能量"}));
  json upgraded = Dump("upgraded.json");
  EXPECT_THAT(Strings(upgraded["tips"]), Contains("升级成功"));
  EXPECT_EQ(upgraded["player"]["coin"], 0);
  json equipped = Dump("equipped.json");
  EXPECT_EQ(equipped["player"]["headCompId"], 14);
  bool found = false;
  // The component is looked up by name, since its place in the list is not part of what is tested;
  // found stays false if it is missing or at another level.
  for (const json& c : equipped["player"]["carComp"])
    if (c["carName"] == "head_alloy") found = c["level"] == 2;
  EXPECT_TRUE(found) << equipped["player"]["carComp"].dump();
}

// Read at the size the screens are laid out for, where the cards' lines must fit.
TEST_F(EconomyE2ETest, ACardShowsTheNextStepsPriceAndEffectAndWhetherItIsWorn) {
  // The basic drill is at its top level and the alloy one at level 3, two steps below it, so one
  // screen shows a finished card, a card with a next step and, for tungsten, a locked one.
  WriteSave("Player_data", R"j({"version":2,"coin":1000,"space":"(5.50, 0.45, 0.00)",
      "carComp":[{"id":13,"carName":"head_basic","level":5},
                 {"id":14,"carName":"head_alloy","level":3}]})j");
  auto r = Run(Script("economy_cards.txt"), {"--size", "1280x720", "--frame-time", "0.05"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json open = Dump("open.json")["labels"];
  EXPECT_EQ(open["WorkshopEnergy"], "能量：1000");
  EXPECT_EQ(open["Card_head_basic/Next"], "已满级");
  EXPECT_EQ(open["Card_head_basic/Title"], "普通钻头(Level:MAX)");
  EXPECT_EQ(open["Card_head_alloy/Next"], "升至4级：600能量\n4级：伤害+1 防御+0.5 油耗+0.1");
  EXPECT_EQ(open["Card_head_tungsten/Next"], "解锁：3000能量");
  EXPECT_EQ(open["Equipped"], "已装备") << "one card, the worn drill's, shows the mark";
  // The use buttons' captions, in the cards' order: the worn drill's reads so.
  EXPECT_EQ(open["Use/UseText#0"], "已装备");
  EXPECT_EQ(open["Use/UseText#1"], "装备");
  // From level 4 the next step doubles the stats (the attack counts one and a half times).
  const json upgraded = Dump("upgraded.json");
  // The step to level 4 took 600 of the 1000.
  EXPECT_EQ(upgraded["player"]["coin"], 400);
  EXPECT_EQ(upgraded["labels"]["WorkshopEnergy"], "能量：400");
  EXPECT_EQ(upgraded["labels"]["Card_head_alloy/Next"],
            "升至5级：800能量\n5级：伤害+1.5 防御+1 油耗+0.2");
  const json equipped = Dump("equipped.json")["labels"];
  // Equipping the alloy drill must swap both captions; the mark may not stay on the drill that was
  // taken off.
  EXPECT_EQ(equipped["Use/UseText#0"], "装备");
  EXPECT_EQ(equipped["Use/UseText#1"], "已装备");
  // The equipment screen's detail of the drill at level 5, no longer worn.
  std::vector<std::string> lines;
  const json detail = Dump("detail.json");
  // A label's key carries its line number after the prefix. Collecting by prefix keeps the test
  // free of which line holds which text.
  for (const auto& [key, text] : detail["labels"].items())
    if (key.rfind("DetailLines/Line#", 0) == 0) lines.push_back(text.get<std::string>());
  EXPECT_THAT(lines, Contains("已满级"));
  // The worn mark must be absent as well, so the detail follows the drill now worn, not the one
  // worn on loading.
  EXPECT_THAT(lines, Not(Contains("已装备")));
}

// The stack of 5 goes down in two steps, one piece and then the remaining 4, with an amount typed
// in between that must be cut to what is held. The unknown ore 42 has no row but stays in the
// record throughout.
TEST_F(EconomyE2ETest, TheEquipmentScreenThrowsOreAwayWithinTheHeldAmount) {
  WriteSave("Player_data",
            R"j({"version":2,"ores":[{"id":2,"num":5},{"id":42,"num":1}],"coin":3,
                "space":"(20.00, 0.45, 0.00)"})j");
  auto r = Run(Script("economy_equip.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json open = Dump("open.json");
  EXPECT_THAT(Strings(open["panels"]), ::testing::ElementsAre("EquipScreen"));
  EXPECT_EQ(open["labels"]["DetailTitle"], "基本属性");
  EXPECT_THAT(Strings(open["buttons"]), Not(Contains("Ore_42")));
  json selected = Dump("selected.json");
  EXPECT_EQ(selected["labels"]["DetailTitle"], "铜矿(5)");
  EXPECT_EQ(selected["labels"]["DetailValue"], "60能");
  json one = Dump("one.json");
  EXPECT_EQ(one["player"]["ores"], json::parse(R"([{"id":2,"num":4},{"id":42,"num":1}])"));
  EXPECT_EQ(one["labels"]["DetailTitle"], "铜矿(4)");
  EXPECT_EQ(Dump("typed.json")["labels"]["LostAmountText"], "4") << "held to the stack";
  json all = Dump("all.json");
  EXPECT_EQ(all["player"]["ores"], json::parse(R"([{"id":42,"num":1}])"));
  // The row goes with the last piece, so an empty stack cannot stay selected.
  EXPECT_THAT(Strings(all["buttons"]), Not(Contains("Ore_2")));
  EXPECT_EQ(all["labels"]["DetailTitle"], "") << "the gone row clears the detail";
  EXPECT_EQ(all["player"]["coin"], 3) << "thrown-away ore earns nothing";
}

}  // namespace
