// The settings screen, driven through the script as a player would, and the
// preferences it keeps read back from their file and from the next start.
#include <fstream>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;
using SettingsE2ETest = e2e::GameRun;

// The keys' numbers in the preferences (USB HID usages).
constexpr int kA = 4, kD = 7, kI = 12, kL = 15, kM = 16, kQ = 20, kS = 22, kW = 26, kSpace = 44,
              kEscape = 41;

TEST_F(SettingsE2ETest, EveryChangeIsKeptInThePreferencesAndReadAtTheNextStart) {
  const std::string first = dir.Write("first.txt", R"(frames 2
click OpenSettings
frames 1
slide MusicVolume 40
slide EffectsVolume 70.4
slide UiScale 200
click Fullscreen
click CameraShake
click OreMarks
click Key_Fly
frames 1
dump )" + Out() + R"(/waiting.json
key tap Q
frames 2
click Key_Drill
frames 1
key tap D
frames 2
dump )" + Out() + R"(/first.json
)");
  auto r = Run(first, Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  // Dumped between the click on the Fly row and the tap of Q, while the row waits for its key and
  // shows a prompt instead of a key name.
  EXPECT_EQ(Dump("waiting.json")["labels"]["Key_FlyText"], "请按键");
  json shown = Dump("first.json");
  EXPECT_THAT(Strings(shown["panels"]), Contains("SettingsPanel"));
  EXPECT_EQ(shown["labels"]["MusicVolumeValue"], "40");
  EXPECT_EQ(shown["labels"]["EffectsVolumeValue"], "70");
  EXPECT_EQ(shown["labels"]["UiScaleValue"], "150%");  // brought into 90 … 150
  EXPECT_EQ(shown["labels"]["FullscreenText"], "开");
  // Camera shake and ore marks start switched on, so the same single click that turns Fullscreen
  // on turns these two off.
  EXPECT_EQ(shown["labels"]["CameraShakeText"], "关");
  EXPECT_EQ(shown["labels"]["OreMarksText"], "关");
  EXPECT_EQ(shown["labels"]["Key_FlyText"], "Q");
  // Drill held Space and DriveRight held D. Giving D to Drill hands Space to DriveRight, so the
  // two actions swap and never share a key. Q belonged to no action, so Fly just leaves W.
  EXPECT_EQ(shown["labels"]["Key_DrillText"], "D");
  EXPECT_EQ(shown["labels"]["Key_DriveRightText"], "空格");  // D's action took Space

  json prefs = json::parse(dr::test::ReadFile(Data() + "/prefs.json"));
  // The last three rows are keys the script did not touch: they must be in the file with their
  // defaults, not left out.
  const struct {
    const char* key;
    int value;
  } kept[] = {{"musicVolume", 40},  {"effectsVolume", 70}, {"uiScale", 150},
              {"fullscreen", 1},    {"cameraShake", 0},    {"oreMarks", 0},
              {"keyFly", kQ},       {"keyDrill", kD},      {"keyDriveRight", kSpace},
              {"keyDriveLeft", kA}, {"keyDrillDown", kS},  {"keyMenu", kEscape}};
  // A preference missing from the file reads as -1, which no row expects, so it fails under its
  // own name instead of throwing.
  for (const auto& k : kept) EXPECT_EQ(prefs.value(k.key, -1), k.value) << k.key;

  // The next start reads them: the dump and the screen show them, and the
  // reset puts the keys back without touching the rest.
  const std::string second = dir.Write("second.txt", R"(frames 2
dump )" + Out() + R"(/start.json
click OpenSettings
frames 1
dump )" + Out() + R"(/again.json
click ResetKeys
frames 1
click Close
frames 1
dump )" + Out() + R"(/reset.json
)");
  r = Run(second, Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  // Dumped before the settings screen is opened, so these values were loaded at the start and not
  // filled in by the screen.
  json settings = Dump("start.json")["settings"];
  EXPECT_EQ(settings["musicVolume"], 40);
  EXPECT_EQ(settings["uiScale"], 150);
  EXPECT_EQ(settings["cameraShake"], 0);
  EXPECT_EQ(settings["keys"]["Fly"], "Q");
  EXPECT_EQ(Dump("again.json")["labels"]["MusicVolumeValue"], "40");
  json reset = Dump("reset.json");
  EXPECT_THAT(Strings(reset["panels"]), Not(Contains("SettingsPanel")));
  EXPECT_EQ(reset["settings"]["keys"]["Fly"], "W");
  EXPECT_EQ(reset["settings"]["keys"]["Drill"], "Space");
  EXPECT_EQ(reset["settings"]["keys"]["DriveRight"], "D");
  EXPECT_EQ(reset["settings"]["musicVolume"], 40);
  // Read again, because prefs still holds what the first run wrote; the reset has to reach the
  // file too.
  prefs = json::parse(dr::test::ReadFile(Data() + "/prefs.json"));
  EXPECT_EQ(prefs["keyFly"], kW);
  EXPECT_EQ(prefs["keyDrill"], kSpace);
}

// Escape is tapped twice. The first tap meets a row waiting for a key: it ends the wait and Drill
// keeps Space. The second finds no wait and closes the screen.
TEST_F(SettingsE2ETest, AKeyWaitGivesUpOnEscapeAndTheMenuKeyClosesTheScreen) {
  const std::string script = dir.Write("escape.txt", R"(frames 2
click OpenSettings
click Key_Drill
frames 1
key tap Escape
frames 2
dump )" + Out() + R"(/gaveup.json
key tap Escape
frames 2
dump )" + Out() + R"(/closed.json
)");
  auto r = Run(script, Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json gaveUp = Dump("gaveup.json");
  EXPECT_EQ(gaveUp["labels"]["Key_DrillText"], "空格");
  EXPECT_THAT(Strings(gaveUp["panels"]), Contains("SettingsPanel"));
  EXPECT_THAT(Strings(Dump("closed.json")["panels"]), Not(Contains("SettingsPanel")));
}

TEST_F(SettingsE2ETest, AChangedKeyDrivesTheRigAndTheOldKeyNoLonger) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game starts and reads it.
  std::ofstream(Data() + "/prefs.json")
      << R"({"keyDriveRight":)" << kL << R"(,"keyFly":)" << kI << "}";
  // Loading takes one frame a percent and the game scene is in by the 102nd frame, so 103 frames
  // get past it. The guide of a new game is closed before the rig is driven.
  const std::string script = dir.Write("drive.txt", R"(click NewGame
frames 103
wait 4
click CloseChat
wait 0.5
dump )" + Out() + R"(/start.json
key down D
wait 1.5
key up D
wait 0.5
dump )" + Out() + R"(/old.json
key down L
wait 1.5
key up L
wait 0.5
dump )" + Out() + R"(/new.json
key down I
wait 0.3
dump )" + Out() + R"(/fly.json
key up I
)");
  auto r = Run(script, {"--frame-time", "0.05"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each key is judged by the distance between two neighbouring dumps: D by start to old, L by old
  // to new. Whatever D did cannot count for L.
  const double x0 = Dump("start.json")["vehicle"]["x"].get<double>();
  const double xOld = Dump("old.json")["vehicle"]["x"].get<double>();
  const double xNew = Dump("new.json")["vehicle"]["x"].get<double>();
  EXPECT_NEAR(xOld, x0, 0.05) << "D is no longer a driving key";
  EXPECT_GT(xNew, xOld + 1) << "L drives right now";
  EXPECT_EQ(Dump("fly.json")["vehicle"]["IsFly"], true) << "I flies now";
}

// The menu's key moved to M: M opens the pause menu, and Escape (a phone's
// back button) still closes what is on top, the settings over the menu
// first, but never opens the menu.
TEST_F(SettingsE2ETest, AMovedMenuKeyOpensTheMenuAndEscapeStillGoesBack) {
  std::ofstream(Data() + "/prefs.json") << R"({"keyMenu":)" << kM << "}";
  const std::string script = dir.Write("menu.txt", R"(click NewGame
frames 103
wait 4
click CloseChat
wait 0.2
key tap Escape
frames 2
dump )" + Out() + R"(/escape.json
key tap M
frames 2
dump )" + Out() + R"(/menu.json
click OpenSettings
frames 1
dump )" + Out() + R"(/settings.json
key tap Escape
frames 2
dump )" + Out() + R"(/settings_closed.json
key tap Escape
frames 2
dump )" + Out() + R"(/menu_closed.json
)");
  auto r = Run(script, {"--frame-time", "0.05"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The pause must outlast the settings: the first Escape after them leaves paused true, and the
  // next one ends it.
  const struct {
    const char* dump;
    bool paused, settings;
  } steps[] = {{"escape.json", false, false},
               {"menu.json", true, false},
               {"settings.json", true, true},
               {"settings_closed.json", true, false},
               {"menu_closed.json", false, false}};
  for (const auto& s : steps) {
    json d = Dump(s.dump);
    EXPECT_EQ(d["paused"], s.paused) << s.dump;
    // The size is checked first, so an empty list is never indexed. A row with settings false
    // passes with any other panels; a row with true needs SettingsPanel to be the one panel open.
    EXPECT_EQ(Strings(d["panels"]).size() == 1 && d["panels"][0] == "SettingsPanel", s.settings)
        << s.dump;
  }
  EXPECT_EQ(Dump("menu.json")["settings"]["keys"]["Menu"], "M");
}

TEST_F(SettingsE2ETest, ADamagedPreferenceFileIsKeptAsideAndTheDefaultsHold) {
  // The closing brace is missing, so the text as a whole does not parse; it is more than one value
  // of the wrong type.
  std::ofstream(Data() + "/prefs.json") << R"({"musicVolume": "loud")";
  const std::string script = dir.Write("damaged.txt", "frames 2\ndump " + Out() + "/start.json\n");
  auto r = Run(script, Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dr::test::ReadFile(Data() + "/prefs.json.bad"), R"({"musicVolume": "loud")");
  json settings = Dump("start.json")["settings"];
  EXPECT_EQ(settings["musicVolume"], 100);
  EXPECT_EQ(settings["oreMarks"], 1);
  EXPECT_EQ(settings["keys"]["Menu"], "Escape");
}

TEST_F(SettingsE2ETest, SlideRefusesWhatIsNoShownSliderAndBadNumbers) {
  // The settings screen is not open in any case, yet 1e9 and the missing value get their own
  // messages: the argument is checked before the slider is looked for.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\nslide MusicVolume 50\n", "no shown, interactable slider named MusicVolume"},
      {"frames 1\nslide MusicVolume loud\n", "line 2"},
      {"frames 1\nslide MusicVolume 1e9\n", "slide needs a number in"},
      {"frames 1\nslide MusicVolume\n", "slide NAME VALUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Run(dir.Write("bad.txt", c.script), Quick());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr(c.message));
  }
}

}  // namespace
