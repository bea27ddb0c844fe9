// The game's screens played through the real binary: what the back key
// closes, and that nothing on screen covers anything else.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "GameRun.h"
#include "hud/HudTemplates.h"

namespace {

using e2e::json;

class ScreensE2ETest : public e2e::GameRun {
 protected:
  static std::string SpItemFull() { return "耐久已满，无需维修"; }
  static int MasterLifeCount(const json& dump) {
    int n = 0;
    for (const auto& [key, r] : dump["rects"].items())
      n += key.find("MasterLife") != std::string::npos;
    return n;
  }
};

// The rig parked at the base with gold to spend.
constexpr const char* kAtBase =
    R"j({"version":2,"life":120,"oli":150,"coin":100,"goldCoin":50,"hartLife":100,
        "space":"(14.50, 0.45, 0.00)"})j";

// The rig at the base with money, a load and two items, for the tour.
constexpr const char* kTour =
    R"j({"version":2,"life":120,"oli":150,"coin":5000,"goldCoin":200,"hartLife":100,
        "ores":[{"id":1,"num":3},{"id":2,"num":2}],"sps":[{"id":4,"num":2},{"id":2,"num":1}],
        "space":"(20.50, 0.45, 0.00)"})j";

TEST_F(ScreensE2ETest, TheBackKeyClosesTheTopmostDialogOrPanelBeforeTheMenuOpens) {
  WriteSave("Player_data", kAtBase);
  auto r = Run(Script("screens_back.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  struct Step {
    const char* dump;
    size_t dialogs;
    std::vector<std::string> panels;
    bool paused;
  } steps[] = {
      {"asked.json", 1, {"StorePanel"}, false},
      {"dialog_closed.json", 0, {"StorePanel"}, false},
      {"store_closed.json", 0, {}, false},
      {"east_bare.json", 0, {}, false},
      {"menu.json", 0, {}, true},
      {"menu_closed.json", 0, {}, false},
  };
  for (const Step& s : steps) {
    json d = Dump(s.dump);
    EXPECT_EQ(d["dialogs"].size(), s.dialogs) << s.dump;
    EXPECT_EQ(Strings(d["panels"]), s.panels) << s.dump;
    EXPECT_EQ(d["paused"], s.paused) << s.dump;
  }
  EXPECT_EQ(Dump("store_closed.json")["player"]["goldCoin"], 50) << "closing is no purchase";
}

// A wreck can use no counter and the revival moves it: the game-over panel
// closes the shop and answers its dialog no, so no shop is left open at a
// point the rig no longer stands at.
TEST_F(ScreensE2ETest, TheGameOverPanelClosesTheShopAndTheDialogItInterrupts) {
  WriteSave("Player_data", kAtBase);
  auto r = Run(Script("screens_wrecked_in_shop.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Strings(Dump("asked.json")["panels"]), std::vector<std::string>{"StorePanel"});
  ASSERT_EQ(Dump("asked.json")["dialogs"].size(), 1u);
  const json over = Dump("over.json");
  EXPECT_EQ(Strings(over["panels"]), std::vector<std::string>{"GameOverPlane"});
  EXPECT_EQ(over["dialogs"], json::array());
  EXPECT_EQ(over["player"]["goldCoin"], 50) << "the dialog was answered no, nothing bought";
  EXPECT_EQ(Strings(Dump("revived.json")["panels"]), std::vector<std::string>{});
}

// The HUD's own boxes (a list it opens must leave them free) and the lists.
const std::set<std::string> kHud = {"Stats",     "Stick",        "Drill",     "Fly",
                                    "Menu",      "OpenEquip",    "Reward",    "OpenTasks",
                                    "OpenDoors", "OpenItems",    "OpenSale",  "OpenService",
                                    "OpenStore", "OpenWorkshop", "PlaceStick"};
/// What stands among the HUD over the play field: the lists and the guide
/// of a new game.
const std::set<std::string> kLists = {"TaskPanel", "DoorPanel", "SpBag", "Chat"};

/// A dump key's object name: "Item_3/Buy" and "Line#2" name "Buy" and "Line".
std::string Base(const std::string& key) {
  std::string name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
  return name.substr(0, name.find('#'));
}

struct Box {
  std::string key;
  double x, y, w, h;
  bool Overlaps(const Box& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

/// What collides on one dumped screen of `width` x `height` pixels.
std::vector<std::string> Collisions(const json& dump, double width, double height) {
  std::vector<Box> boxes;
  for (const auto& [key, r] : dump["rects"].items())
    boxes.push_back(
        {key, r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()});
  // A window over the whole screen (a counter, the equipment screen, a
  // dialog, the game-over panel) dims the HUD under it, which takes no taps.
  bool modal = !dump["dialogs"].empty();
  for (const auto& p : dump["panels"]) modal = modal || !kLists.count(p.get<std::string>());
  std::vector<std::string> out;
  for (const Box& a : boxes) {
    const std::string base = Base(a.key);
    // A life text goes with its monster, which may stand at the screen's edge.
    if (base != "MasterLife" &&
        (a.x < -0.5 || a.y < -0.5 || a.x + a.w > width + 0.5 || a.y + a.h > height + 0.5))
      out.push_back(a.key + " leaves the screen");
    for (const Box& b : boxes) {
      if (&a == &b || !a.Overlaps(b)) continue;
      const std::string other = Base(b.key);
      const bool dimmed = modal && (kHud.count(other) || kLists.count(other));
      if (base.find("Tips") != std::string::npos && !dimmed)
        out.push_back(a.key + " covers " + b.key);
      if (base == "MasterLife" && other == "MasterLife" && &a < &b)
        out.push_back(a.key + " overlaps " + b.key);
      if (kLists.count(base) && kHud.count(other)) out.push_back(a.key + " covers " + b.key);
      if (kHud.count(base) && kHud.count(other) && &a < &b)
        out.push_back(a.key + " overlaps " + b.key);
    }
  }
  return out;
}

/// On the settings screen: its window missing, or one of its buttons outside
/// the window or over another of them.
std::vector<std::string> SettingsClashes(const json& dump) {
  const std::set<std::string> kButtons = {
      "Fullscreen", "CameraShake",   "OreMarks", "Key_DriveLeft", "Key_DriveRight", "Key_Fly",
      "Key_Drill",  "Key_DrillDown", "Key_Menu", "ResetKeys",     "Close"};
  if (!dump["rects"].contains("SettingsPanel")) return {"no SettingsPanel"};
  const json& w = dump["rects"]["SettingsPanel"];
  const Box window{"SettingsPanel", w[0], w[1], w[2], w[3]};
  std::vector<Box> buttons;
  for (const auto& [key, r] : dump["rects"].items()) {
    const std::string base = Base(key);
    // "Close" is the settings' own when it is the only one or named by its window.
    if (kButtons.count(base) &&
        (base != "Close" || key == base || key.starts_with("SettingsWindow/")))
      buttons.push_back({key, r[0], r[1], r[2], r[3]});
  }
  std::vector<std::string> out;
  if (buttons.size() != kButtons.size())
    out.push_back(std::to_string(buttons.size()) + " of the settings' buttons listed");
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Box& a = buttons[i];
    if (a.x < window.x - 0.5 || a.y < window.y - 0.5 || a.x + a.w > window.x + window.w + 0.5 ||
        a.y + a.h > window.y + window.h + 0.5)
      out.push_back(a.key + " leaves the window");
    for (size_t j = i + 1; j < buttons.size(); ++j)
      if (a.Overlaps(buttons[j])) out.push_back(a.key + " overlaps " + buttons[j].key);
  }
  return out;
}

/// Runs the tour of every screen at each size ("WxH", or "WxH@N" at an
/// interface scale of N %) and checks every screen's boxes.
class ScreensTour : public ScreensE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreensTour, NothingOnAnyScreenCoversAnythingElse) {
  int width = 0, height = 0, uiScale = 100;
  ASSERT_GE(std::sscanf(GetParam(), "%dx%d@%d", &width, &height, &uiScale), 2);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  auto play = [&](const std::string& name) {
    std::ofstream(Data() + "/prefs.json") << "{\"uiScale\": " << uiScale << "}";
    // The pictures are for a person to look at; the check needs the dumps.
    std::string text = dr::test::ReadFile(Script(name));
    std::string script;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      if (line.rfind("screenshot", 0) != 0) script += line + "\n";
    }
    return Run(dir.Write("run_" + name, script), {"--size", size, "--frame-time", "0.05"});
  };
  // A game never saved opens with the guide; then the tour plays a saved one.
  auto guide = play("screens_guide.txt");
  ASSERT_EQ(guide.status, 0) << guide.err;
  ASSERT_THAT(Strings(Dump("guide.json")["panels"]), ::testing::Contains("Chat"));
  std::filesystem::remove_all(Saves());
  WriteSave("Player_data", kTour);
  auto r = play("screens_tour.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const char* screens[] = {"guide",   "hud",   "tasks",    "doors",  "items",    "sale",
                           "service", "store", "bought",   "dialog", "workshop", "list",
                           "equip",   "menu",  "settings", "over"};
  for (const char* s : screens) {
    const json d = Dump(std::string(s) + ".json");
    EXPECT_THAT(Collisions(d, width, height), ::testing::IsEmpty()) << s << " at " << GetParam();
  }
  // What each screen was dumped for is on it.
  EXPECT_THAT(Strings(Dump("hud.json")["tips"]), ::testing::Contains(SpItemFull()));
  EXPECT_GE(MasterLifeCount(Dump("hud.json")), 3) << "the bunched crawlers' life texts";
  EXPECT_TRUE(Dump("dialog.json")["rects"].contains("UIModel"));
  EXPECT_THAT(Strings(Dump("bought.json")["tips"]), ::testing::Contains("购买成功"));
  EXPECT_THAT(Strings(Dump("over.json")["panels"]), ::testing::Contains("GameOverPlane"));
  EXPECT_THAT(SettingsClashes(Dump("settings.json")), ::testing::IsEmpty()) << GetParam();
  for (const char* list : {"TaskPanel", "DoorPanel", "SpBag"})
    EXPECT_TRUE(Dump(std::string(list == std::string("TaskPanel")   ? "tasks"
                                 : list == std::string("DoorPanel") ? "doors"
                                                                    : "items") +
                     ".json")["rects"]
                    .contains(list))
        << list;
}

// The rig underground at a door of its own (so the door's return button
// stands under the bag and pushes it up), with two items; the base is about
// to be shot.
constexpr const char* kBelow =
    R"j({"version":2,"life":120,"oli":150,"coin":100,"goldCoin":50,"hartLife":100,"maxDeep":-60,
        "sps":[{"id":4,"num":2},{"id":2,"num":1}],
        "chuanSongData":[{"index":"0","space":"(20.50, -8.50, 0.00)","status":0},
                         {"index":"1","space":"","status":2},{"index":"2","space":"","status":2},
                         {"index":"3","space":"","status":2}],
        "space":"(20.50, -8.50, 0.00)"})j";

class WarningOverBag : public ScreensE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WarningOverBag, TheBasesWarningFindsRoomBesideTheOpenBag) {
  WriteSave("Player_data", kBelow);
  auto r =
      Run(Script("screens_warning_over_bag.txt"), {"--size", GetParam(), "--frame-time", "0.05"});
  ASSERT_EQ(r.status, 0) << r.err;
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &width, &height), 2);
  const json d = Dump("warned.json");
  ASSERT_THAT(Strings(d["tips"]), ::testing::Contains("基地正在遭受攻击，请立即返回！"));
  ASSERT_THAT(Strings(d["panels"]), ::testing::Contains("SpBag"));
  ASSERT_THAT(Strings(d["buttons"]), ::testing::Contains("DoorBack"));
  EXPECT_THAT(Collisions(d, width, height), ::testing::IsEmpty()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WarningOverBag,
                         ::testing::Values("1280x720", "2400x1080", "1080x2400"));

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTour,
                         ::testing::Values("1280x720", "2400x1080", "1080x2400", "720x1280",
                                           "1200x1200", "1280x720@150", "2400x1080@150",
                                           "1080x2400@150"),
                         [](const auto& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

/// Upright, the view keeps 12 columns and the HUD is drawn as large as the
/// short side allows: at least four fifths of the size it has on a landscape
/// screen as high as this one is wide (1.5 pixels a unit at 1080 x 2400).
class UprightTour : public ScreensE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UprightTour, TheViewKeepsTwelveColumnsAndTheHudScalesToTheShortSide) {
  WriteSave("Player_data", kTour);
  auto r = Run(dir.Write("hud.txt", "frames 1\nclick Continue\nframes 103\nwait 1\ndump " + Out() +
                                        "/hud.json\nquit\n"),
               {"--size", GetParam(), "--frame-time", "0.05"});
  ASSERT_EQ(r.status, 0) << r.err;
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &width, &height), 2);
  const json d = Dump("hud.json");
  EXPECT_GE(2 * d["camera"]["halfWidth"].get<double>(), 12 - 1e-3) << "columns in view";
  const double unit = 0.8 * std::min(width, height) / 720.0;
  const json& rects = d["rects"];
  // Sizes in units of the 1280 x 720 layout, drawn there one pixel a unit.
  const struct {
    const char* name;
    double w, h;
  } parts[] = {{"Fly", HudTemplates::kButtonSize, HudTemplates::kButtonSize},
               {"Menu", 150, 96},
               {"Stats", 556, 188},
               {"Stick", HudTemplates::kStickSize, HudTemplates::kStickSize}};
  for (const auto& p : parts) {
    ASSERT_TRUE(rects.contains(p.name)) << p.name;
    EXPECT_GE(rects[p.name][2].get<double>(), p.w * unit) << p.name;
    EXPECT_GE(rects[p.name][3].get<double>(), p.h * unit) << p.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, UprightTour, ::testing::Values("1080x2400", "720x1280"));

}  // namespace
