// The player's settings in the preferences: ranges, key bindings that never
// share a key, damaged stored keys, and the volumes the sliders set.
#include "common/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WindowControl.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/render/CameraShake.h"
#include "world/OreMarks.h"

namespace {

using Action = GameSettings::Action;
using dr::Input;
using dr::KeyCode;

// Changes settings through GameSettings and checks them where they take effect: in the value read
// back, in the saved file, and in the window, camera shake, ore marks and audio sources. The
// fixture points the data folder at a temporary directory, so the shared dr::Preferences::Main()
// saves there; Store writes to it directly, past GameSettings, and Stored reads the file through a
// fresh object. Much of this state is static and outlives a test, so TearDown puts the window, the
// shake and the data folder back before deleting the directory.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("deeprig_settings_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Has to come before any setting is touched, because Stored looks for prefs.json in this
    // folder.
    dr::FileSystem::SetDataFolder(dir.string());
  }
  void TearDown() override {
    dr::Engine::Get().Reset();
    dr::WindowControl::Reset();
    dr::CameraShake::SetEnabled(true);
    dr::FileSystem::SetDataFolder("");
    std::filesystem::remove_all(dir);
  }
  /// What the next start reads from the file.
  int Stored(const char* key) {
    dr::Preferences fresh((dir / "prefs.json").string());
    fresh.Load();
    // No setting here reads as -1, so a key that was never saved cannot pass for a stored value.
    return fresh.GetInt(key, -1);
  }
  // Skips the range and key checks of GameSettings, as a hand edit of the file would. A failed
  // assertion leaves only this helper, not the calling test.
  void Store(const char* key, int value) {
    dr::Preferences::Main().SetInt(key, value);
    ASSERT_TRUE(dr::Preferences::Main().Save());
  }

  std::filesystem::path dir;
};

TEST_F(GameSettingsTest, ValuesReadInsideTheirRangesAndAreSavedAtOnce) {
  // Nothing has been stored yet, so these four reads give the defaults.
  EXPECT_EQ(GameSettings::Get(GameSettings::kMusicVolume), 100);
  EXPECT_EQ(GameSettings::Get(GameSettings::kUiScale), 100);
  EXPECT_EQ(GameSettings::Get(GameSettings::kOreMarks), 1);
  EXPECT_EQ(GameSettings::Get(GameSettings::kFullscreen), 0);
  // `set` is what is handed in, `reads` what must come back. Values outside the range move to its
  // nearest end, as 60 becomes 90 for the UI scale, and Set still returns true; 125 lies inside
  // and stays.
  const struct {
    const char* key;
    int set, reads;
  } cases[] = {{GameSettings::kMusicVolume, -5, 0}, {GameSettings::kEffectsVolume, 250, 100},
               {GameSettings::kUiScale, 60, 90},    {GameSettings::kUiScale, 125, 125},
               {GameSettings::kCameraShake, 7, 1},  {GameSettings::kOreMarks, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.set));
    EXPECT_TRUE(GameSettings::Set(c.key, c.set));
    EXPECT_EQ(GameSettings::Get(c.key), c.reads);
    // The file holds the limited value, not the one handed in.
    EXPECT_EQ(Stored(c.key), c.reads);
  }
  EXPECT_FALSE(GameSettings::Set("playAudio", 0)) << "not a setting of this screen";
  // Store goes around Set, so the range has to be applied on reading as well: 999 reads as 150.
  Store(GameSettings::kUiScale, 999);  // edited by hand
  EXPECT_EQ(GameSettings::Get(GameSettings::kUiScale), 150);
}

TEST_F(GameSettingsTest, ApplyingSwitchesTheCameraShakeAndTheWindow) {
  bool asked = false;
  // The handler refers to the local `asked`, so it may be called only while this test runs.
  dr::WindowControl::SetHandler([&asked](bool on) { asked = on; });
  GameSettings::Set(GameSettings::kCameraShake, 0);
  GameSettings::Set(GameSettings::kFullscreen, 1);
  EXPECT_FALSE(dr::CameraShake::Enabled());
  EXPECT_TRUE(dr::WindowControl::Fullscreen());
  EXPECT_TRUE(asked);
}

// The world reads the ore marks' switch from the preferences while playing:
// the settings' switch must be the one it reads.
TEST_F(GameSettingsTest, TheOreMarksSwitchIsTheOneTheWorldReads) {
  // Brings OreMarks in line with the store first, so that the later calls return true for the
  // changes made here.
  OreMarks::Refresh();
  ASSERT_TRUE(OreMarks::Shown()) << "on by default";
  GameSettings::Set(GameSettings::kOreMarks, 0);
  EXPECT_TRUE(OreMarks::Refresh()) << "the world sees the change";
  EXPECT_FALSE(OreMarks::Shown());
  GameSettings::Set(GameSettings::kOreMarks, 1);
  EXPECT_TRUE(OreMarks::Refresh());
  EXPECT_TRUE(OreMarks::Shown());
}

TEST_F(GameSettingsTest, ABoundKeyTakenFromAnotherActionGivesItTheOldKey) {
  EXPECT_EQ(GameSettings::Key(Action::Fly), KeyCode::W);
  EXPECT_TRUE(GameSettings::Bind(Action::Fly, KeyCode::Q));
  EXPECT_EQ(GameSettings::Key(Action::Fly), KeyCode::Q);
  // The file keeps the number from Input::KeyId, not the position of the key in the enum.
  EXPECT_EQ(Stored("keyFly"), Input::KeyId(KeyCode::Q));
  // Drill takes D from driving right, which gets Space.
  EXPECT_TRUE(GameSettings::Bind(Action::Drill, KeyCode::D));
  EXPECT_EQ(GameSettings::Key(Action::Drill), KeyCode::D);
  EXPECT_EQ(GameSettings::Key(Action::DriveRight), KeyCode::Space);
  // None is no key, F11 is reserved for fullscreen and Count lies past the last key. A refused
  // binding leaves the old key in place.
  for (KeyCode refused : {KeyCode::None, KeyCode::F11, KeyCode::Count}) {
    EXPECT_FALSE(GameSettings::Bind(Action::Menu, refused));
    EXPECT_EQ(GameSettings::Key(Action::Menu), KeyCode::Escape);
  }
  EXPECT_TRUE(GameSettings::Bind(Action::Fly, KeyCode::Q)) << "its own key again changes nothing";
  EXPECT_EQ(GameSettings::Key(Action::Fly), KeyCode::Q);
  GameSettings::ResetKeys();
  // Relies on the actions being numbered from 0 to kActions - 1 without gaps.
  for (int i = 0; i < GameSettings::kActions; ++i) {
    const auto a = static_cast<Action>(i);
    EXPECT_EQ(GameSettings::Key(a), GameSettings::DefaultKey(a)) << GameSettings::ActionName(a);
  }
}

TEST_F(GameSettingsTest, DamagedStoredKeysFallBackToTheDefaults) {
  // A number no key has: that action alone gets its default.
  Store("keyFly", 9999);
  // A valid key other than the default, to show that a damaged neighbour does not reset it.
  Store("keyDrill", Input::KeyId(KeyCode::L));
  EXPECT_EQ(GameSettings::Key(Action::Fly), KeyCode::W);
  EXPECT_EQ(GameSettings::Key(Action::Drill), KeyCode::L);
  // Two actions on one key: every action gets its default.
  Store("keyMenu", Input::KeyId(KeyCode::L));
  // Drill and Menu now both hold L, and nothing tells which of them is right, so Drill loses its
  // valid L too.
  EXPECT_EQ(GameSettings::Key(Action::Drill), KeyCode::Space);
  EXPECT_EQ(GameSettings::Key(Action::Menu), KeyCode::Escape);
  // F11 stays the fullscreen key, whatever the file says.
  Store("keyMenu", Input::KeyId(KeyCode::F11));
  EXPECT_EQ(GameSettings::Key(Action::Menu), KeyCode::Escape);
}

TEST_F(GameSettingsTest, KeyIdsAreTheKeyboardsUsagesAndReadBack) {
  EXPECT_EQ(Input::KeyId(KeyCode::A), 4);
  EXPECT_EQ(Input::KeyId(KeyCode::Z), 29);
  EXPECT_EQ(Input::KeyId(KeyCode::Space), 44);
  EXPECT_EQ(Input::KeyId(KeyCode::None), 0);
  // Starts at 1 to leave out None. Going to the id or name and back also proves that both are
  // unique: two keys sharing one could not both return to themselves.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(Input::KeyFromId(Input::KeyId(key)), key) << Input::KeyName(key);
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key) << Input::KeyName(key);
  }
  EXPECT_EQ(Input::KeyFromId(0), KeyCode::None);
  // 3 lies just below A's 4 and belongs to no key, so it reads back as None.
  EXPECT_EQ(Input::KeyFromId(3), KeyCode::None);
}

TEST_F(GameSettingsTest, TheSlidersSetTheVolumesAndSoundOffStaysSilent) {
  dr::Audio::SetBackend(nullptr);
  AudioManager* am = nullptr;
  {
    dr::Engine::ConstructionScope scope;
    am = dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // As many samples as the rate has per second, so the clip lasts one second.
    am->bgClip = std::make_shared<dr::AudioClip>("music", dr::AudioClip::kRateLow,
                                                 std::vector<float>(dr::AudioClip::kRateLow, 0.1f));
  }
  // With the slider at its default of 100 the music plays at 0.1, the base that the slider scales.
  ASSERT_FLOAT_EQ(am->bgSource->volume(), 0.1f);
  GameSettings::Set(GameSettings::kMusicVolume, 50);
  GameSettings::Set(GameSettings::kEffectsVolume, 25);
  // 0.1 * 50 / 100 = 0.05 for the music; the effects start from 1, so 25 gives 0.25.
  EXPECT_FLOAT_EQ(am->bgSource->volume(), 0.05f);
  for (dr::AudioSource* s : {am->atkOreSource, am->flySource, am->boomSource})
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  am->CloseAudio();
  // Moving a slider while the sound is off must not make it audible, yet the new value is kept.
  GameSettings::Set(GameSettings::kMusicVolume, 80);
  EXPECT_EQ(am->bgSource->volume(), 0.f) << "sound off stays off";
  am->OpenAudio();
  // Switching on uses the value set in the meantime: 0.1 * 80 / 100 = 0.08. The effects return at
  // their earlier 25.
  EXPECT_FLOAT_EQ(am->bgSource->volume(), 0.08f);
  EXPECT_FLOAT_EQ(am->flySource->volume(), 0.25f);
}

}  // namespace
