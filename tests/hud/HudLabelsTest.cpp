// The head-up display's numbers: what each label reads for a record, that
// they follow the vehicle frame by frame, and the script's view of them.
#include <limits>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "data/PlayerData.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "hud/HudTemplates.h"
#include "vehicle/PlayerController.h"

namespace {

// Builds a HUD, connects its labels to the overlay's manager, and checks the text that comes out.
// Numbers reach the labels by two routes: a test hands a record straight to WriteLabels, or a
// vehicle is in the scene and each frame copies its data and position. Results are read from the
// Text components or from the "hud" state dump, which scripts see. The last test goes the other
// way, from the HUD's buttons and stick to the vehicle.
class HudLabelsTest : public HudTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the engine and creates the manager that ConnectLabels needs.
    HudTest::SetUp();
    hud = HudTemplates::CreateHud();
    HudTemplates::ConnectLabels(hud, *manager);
  }
  /// A record whose derived maxima are its own base values (no catalogue).
  static PlayerData Record() {
    // Fields not set here keep PlayerData's defaults, and the tests count on some of them: 500
    // energy, no gold coins and a base life of 100/100.
    PlayerData d;
    d.life = 100;
    d.lifeMax = 120;
    d.oli = 80;
    d.oliMax = 100;
    d.itemMax = 10;
    return d;
  }

  // The expected lists must use this order: height, life, fuel, energy, gold coins, hold, base
  // life. It differs from the dump's order, where base life comes before the hold.
  std::vector<std::string> Texts() const {
    return {hud.spaceText->text(),   hud.lifeText->text(),     hud.oliText->text(),
            hud.coinText->text(),    hud.goldCoinText->text(), hud.countText->text(),
            hud.hartLifeText->text()};
  }

  HudParts hud;
};

TEST_F(HudLabelsTest, LabelsReadTheRecord) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*edit)(PlayerData&);
    const char* label;  // the UIManager field
    std::string text;
  };
  // The formats differ by field. Current life and fuel drop their fraction toward zero, while the
  // maxima and base life keep theirs. Base life is also floored at 0, so -312 reads 0, whereas a
  // vehicle life of -3.7 reads -3.
  const Case cases[] = {
      {"life truncated, never rounded up", [](PlayerData& d) { d.life = 57.9; }, "lifeText",
       "57/120"},
      {"a sliver of life reads 0", [](PlayerData& d) { d.life = 0.4; }, "lifeText", "0/120"},
      {"just under one is still 0", [](PlayerData& d) { d.life = 0.999999; }, "lifeText", "0/120"},
      {"negative life truncates toward zero, no minus zero", [](PlayerData& d) { d.life = -0.4; },
       "lifeText", "0/120"},
      {"negative life keeps its sign", [](PlayerData& d) { d.life = -3.7; }, "lifeText", "-3/120"},
      // A float widened reads as the float it is, not as 0.100000001490116.
      {"a full life of float precision", [](PlayerData& d) { d.lifeMax = 0.1f; }, "lifeText",
       "100/0.1"},
      {"fuel truncated", [](PlayerData& d) { d.oli = 199.999; }, "oliText", "199/100"},
      {"an empty tank", [](PlayerData& d) { d.oli = 0; }, "oliText", "0/100"},
      {"a fractional tank", [](PlayerData& d) { d.oliMax = 112.5; }, "oliText", "80/112.5"},
      {"a NaN life shows as such",
       [](PlayerData& d) { d.life = std::numeric_limits<double>::quiet_NaN(); }, "lifeText",
       "NaN/120"},
      {"energy after the base penalty", [](PlayerData& d) { d.coin = -1500; }, "coinText", "-1500"},
      {"gold coins", [](PlayerData& d) { d.goldCoin = 12; }, "goldCoinText", "12"},
      {"an empty hold", [](PlayerData& d) { d.ores.clear(); }, "countText", "0/10"},
      {"every ore entry counts",
       [](PlayerData& d) {
         // The second numbers are summed, 3 + 4 = 7; counting the entries would give 2.
         d.ores = {{1, 3}, {4, 4}};
       },
       "countText", "7/10"},
      {"a record's huge capacity does not wrap around",
       [](PlayerData& d) {
         d.ores = {{1, 9}};
         d.itemMax = 2147483647;
       },
       "countText", "9/2147483647"},
      {"nor do huge counts in the hold",
       [](PlayerData& d) {
         // The true sum, 4294967294, would wrap to -2 in 32 bits; the label stops at 2147483647
         // instead.
         d.ores = {{1, 2147483647}, {2, 2147483647}};
       },
       "countText", "2147483647/10"},
      {"a huge base fuel stays a number",
       [](PlayerData& d) { d.oliMax = std::numeric_limits<double>::max(); }, "oliText",
       "80/1.79769313486232e+308"},
      {"base life with its fraction", [](PlayerData& d) { d.hartLife = 87.5; }, "hartLifeText",
       "87.5/100"},
      {"a whole base life has no trailing zeros", [](PlayerData& d) { d.hartLife = 100; },
       "hartLifeText", "100/100"},
      {"base life worked out in floats", [](PlayerData& d) { d.hartLife = 100 - 0.1f; },
       "hartLifeText", "99.9/100"},
      {"fifteen significant digits at most",
       [](PlayerData& d) {
         // The fifteenth digit is rounded, not cut off, which is why two thirds ends in 7.
         d.hartLife = 1.0 / 3;
         d.hartLifeMax = 2.0 / 3;
       },
       "hartLifeText", "0.333333333333333/0.666666666666667"},
      {"a fallen base shot on below zero reads 0", [](PlayerData& d) { d.hartLife = -312; },
       "hartLifeText", "0/100"},
      {"and so does a sliver below zero", [](PlayerData& d) { d.hartLife = -0.25; }, "hartLifeText",
       "0/100"},
      {"a NaN base life shows as such",
       [](PlayerData& d) { d.hartLife = std::numeric_limits<double>::quiet_NaN(); }, "hartLifeText",
       "NaN/100"},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, so no edit carries over into the next.
    PlayerData d = Record();
    c.edit(d);
    manager->WriteLabels(-37, d);
    Frame();  // no vehicle in this scene: the frame leaves the labels alone
    EXPECT_EQ(Dump("hud")[c.label], c.text) << c.what;
    EXPECT_EQ(hud.spaceText->text(), "-37") << c.what;
  }
}

TEST_F(HudLabelsTest, LabelsFollowTheVehicleEveryFrame) {
  EXPECT_EQ(hud.lifeText->text(), "-") << "a dash until there is a vehicle";
  PlayerController* pc = Vehicle();
  // Set only after Vehicle() has confirmed that the saved record was applied, so that loading
  // can't replace these values.
  pc->data = Record();
  pc->data.coin = 500;
  pc->data.goldCoin = 3;
  pc->data.ores = {{2, 5}};
  // The height is cut toward zero as well: -11.5 reads -11, where rounding down would give -12.
  pc->transform()->SetPosition({20, -11.5f, 0});
  Frame();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"-11", "100/120", "80/100", "500", "3", "5/10", "100/100"}));

  // The next frame shows what changed, and a label scribbled over is put right.
  pc->data.life = 57.9;
  pc->data.oli = 0.5;
  pc->data.coin = 480;
  pc->data.ores.push_back({7, 2});
  pc->data.hartLife = 87.5;
  pc->transform()->SetPosition({20, -40.2f, 0});
  // The record still holds 3 gold coins. Getting "3" back shows that the label is rewritten even
  // when its value has not changed.
  hud.goldCoinText->SetText("999");
  Frame();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"-40", "57/120", "0/100", "480", "3", "7/10", "87.5/100"}));

  // Once the vehicle is gone the labels keep their last numbers.
  dr::Object::DestroyImmediate(pc->gameObject());
  Frame();
  EXPECT_EQ(hud.lifeText->text(), "57/120");
}

TEST_F(HudLabelsTest, DumpListsEveryLabelByField) {
  PlayerData d = Record();
  d.hartLife = 87.5;
  manager->WriteLabels(5, d);
  // The 500 and the 0 are PlayerData's defaults, since Record() sets neither coin field.
  nlohmann::ordered_json expected = {{"spaceText", "5"},    {"lifeText", "100/120"},
                                     {"oliText", "80/100"}, {"coinText", "500"},
                                     {"goldCoinText", "0"}, {"hartLifeText", "87.5/100"},
                                     {"countText", "0/10"}};
  EXPECT_EQ(Dump("hud"), expected);
  EXPECT_EQ(Dump("hud").dump(), expected.dump()) << "in field order";

  // A manager without a HUD (the title scene's) dumps an empty object.
  manager->lifeText = nullptr;
  // A label that isn't connected is left out of the dump, not listed with an empty text.
  EXPECT_FALSE(Dump("hud").contains("lifeText"));
  dr::Object::DestroyImmediate(manager->gameObject());
  // The dump has to work with no manager at all. The fixture's pointer is stale from here on and
  // must not be used again.
  EXPECT_EQ(Dump("hud"), nlohmann::ordered_json::object());
}

TEST_F(HudLabelsTest, HoldButtonsDriveTheVehicle) {
  PlayerController* pc = Vehicle();
  HudTemplates::ConnectVehicle(hud, *pc);
  // The fade takes 3.5 s and its cover lies over the controls until it ends; the extra 0.2 s makes
  // sure it is hidden before the first press.
  Run(UIManager::kFadeIn + UIManager::kFadeHold + UIManager::kFadeOut + 0.2);  // the opening fade
  EXPECT_EQ(pc->joystick.Get(), hud.stick);

  std::string error;
  ASSERT_TRUE(dr::UiState::Press("Fly", error)) << error;
  // The frame lets the vehicle take in the press before its flag is read.
  Frame();
  EXPECT_TRUE(pc->IsFly);
  ASSERT_TRUE(dr::UiState::Release("Fly", error)) << error;
  Frame();
  EXPECT_FALSE(pc->IsFly);

  // Set by hand so that only the effect of letting go is tested. No frame runs before the check,
  // so the vehicle's own update can't be what clears the flag.
  pc->IsWork = true;
  ASSERT_TRUE(dr::UiState::Press("Drill", error)) << error;
  ASSERT_TRUE(dr::UiState::Release("Drill", error)) << error;
  EXPECT_FALSE(pc->IsWork) << "letting go of the drill stops it";

  ASSERT_TRUE(dr::UiState::Stick("Stick", 1, 0, error)) << error;
  // Read through the vehicle's own reference, which shows that moving the HUD's stick reaches the
  // vehicle.
  EXPECT_FLOAT_EQ(pc->joystick->Horizontal(), 1);

  // The buttons outlive the vehicle harmlessly.
  dr::Object::DestroyImmediate(pc->gameObject());
  // The listeners added by ConnectVehicle may still fire here, so they have to cope with a vehicle
  // that no longer exists.
  EXPECT_TRUE(hud.fly->SimulatePress());
  EXPECT_TRUE(hud.fly->SimulateRelease());
}

}  // namespace
