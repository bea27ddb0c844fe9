// The in-game menu: the game clock stands still exactly while the panel is
// shown (also when its scene goes away under it), the sound button's label
// says what a tap will do, and the way back to the title loads the title.
#include <gtest/gtest.h>

#include <string>

#include "../engine/io/TempFolder.h"
#include "common/AudioManager.h"
#include "common/Loom.h"
#include "common/SceneContext.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LoadScenes.h"
#include "flow/Menu.h"

namespace {

/// Counts game-time seconds the way a timed routine sees them.
class Clock : public dr::Behaviour {
 public:
  // Tests compare this with an earlier reading, never with a fixed total, because steps may
  // already have run during SetUp.
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Runs the menu inside a small Game scene that also holds a Clock, so a pause can be seen as
// missing fixed steps. The scene builder fills clock and menu while SetUp's Frame runs; both
// objects belong to that scene, so neither pointer may be used once LoginScene has taken over.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    dr::FileSystem::SetDataFolder(folder_.Path());
    LoadScenes::RegisterTemplate();
    Menu::RegisterDumpProvider();
    dr::SceneManager::Register("LoginScene", [](dr::Scene&) { dr::GameObject::Create("Title"); });
    dr::SceneManager::Register("Game", [this](dr::Scene&) {
      clock = dr::GameObject::Create("Clock")->AddComponent<Clock>();
      menu = Menu::Mount();
    });
    dr::SceneManager::LoadScene("Game");
    Frame();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::Input::Reset();
    dr::UiState::Reset();
    dr::StateDump::ResetProviders();
    dr::Audio::SetBackend(nullptr);
    dr::Time::SetTimeScale(1);
  }
  static void Frame() {
    dr::Input::NewFrame();
    dr::Engine::Get().Frame(1.0 / 60);
  }
  // Reports the reason for a refused click as a test failure, so it suits only clicks that must
  // succeed. The result lets ASSERT_TRUE end the test as well.
  static bool Click(const std::string& name) {
    std::string error;
    bool ok = dr::UiState::Click(name, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  // Asks the state dump rather than the menu object, so it still works after the Game scene and
  // its menu are gone.
  static bool Paused() { return dr::StateDump::Build()["paused"].get<bool>(); }
  std::string SoundLabel() const { return menu->audioText->text(); }

  dr::test::TempFolder folder_;
  Clock* clock = nullptr;
  Menu* menu = nullptr;
};

TEST_F(MenuTest, TheGameStandsStillExactlyWhileTheMenuIsShown) {
  EXPECT_FALSE(menu->gameObject()->activeSelf()) << "mounted hidden";
  EXPECT_FALSE(Paused());
  ASSERT_TRUE(Click("Menu"));
  EXPECT_TRUE(Paused());
  EXPECT_EQ(dr::Time::timeScale(), 0);
  const int steps = clock->steps;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(clock->steps, steps) << "no fixed steps while paused";

  ASSERT_TRUE(Click("CloseMenu"));
  EXPECT_FALSE(Paused());
  for (int i = 0; i < 30; ++i) Frame();
  // 30 frames are half a second of game time, and more than 20 fixed steps are expected in it.
  EXPECT_GT(clock->steps, steps + 20);

  // Shown and hidden from code as well; the open button itself is under the panel.
  menu->Show();
  EXPECT_TRUE(Paused());
  std::string error;
  // Calls UiState directly because the fixture's Click would record this expected refusal as a
  // failure.
  EXPECT_FALSE(dr::UiState::Click("Menu", error)) << "covered by the shown panel";
  menu->Hide();
  EXPECT_FALSE(Paused());
}

TEST_F(MenuTest, AMenuThatGoesWithItsSceneLeavesTheClockRunning) {
  menu->Show();
  ASSERT_TRUE(Paused());
  // Hide is not called, so the clock has to be released by the menu going away with its scene.
  dr::SceneManager::LoadScene("LoginScene");
  Frame();
  EXPECT_EQ(dr::SceneManager::GetActiveScene().name(), "LoginScene");
  EXPECT_FALSE(Paused());
}

TEST_F(MenuTest, TheSoundLabelSaysWhatATapWillDo) {
  // Without a sound manager the stored switch decides (on when never stored).
  menu->Show();
  EXPECT_EQ(SoundLabel(), "关闭音效");
  dr::Preferences prefs(folder_ / "audio_prefs.json");
  prefs.SetInt(AudioManager::kPrefKey, 0);
  AudioManager* audio = nullptr;
  {
    dr::Engine::ConstructionScope scope;
    audio = dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->prefs = &prefs;
  }
  Frame();
  EXPECT_FALSE(audio->playAudio);
  EXPECT_EQ(SoundLabel(), "开启音效");

  ASSERT_TRUE(Click("Sound"));
  EXPECT_TRUE(audio->playAudio);
  EXPECT_EQ(prefs.GetInt(AudioManager::kPrefKey), 1);
  EXPECT_EQ(SoundLabel(), "关闭音效");
  ASSERT_TRUE(Click("Sound"));
  EXPECT_FALSE(audio->playAudio);
  EXPECT_EQ(SoundLabel(), "开启音效");

  audio->OpenAudio();  // switched elsewhere: the next frame's label follows
  Frame();
  EXPECT_EQ(SoundLabel(), "关闭音效");
  EXPECT_TRUE(Paused()) << "the sound button does not close the menu";
  Loom::WaitForWorkers();  // the switch is written on a worker, into this test's store
}

TEST_F(MenuTest, BackToTitleLoadsTheTitleFromThePausedGame) {
  ASSERT_TRUE(Click("Menu"));
  ASSERT_TRUE(Click("BackToTitle"));
  ASSERT_TRUE(LoadScenes::Busy());
  // No GameManager exists in this scene, so the menu falls back to the standard overlay; the next
  // test expects the manager's own one.
  EXPECT_EQ(LoadScenes::Current()->gameObject()->name, "LoadScenes");
  int frames = 0;
  // The overlay has to climb although the menu has paused the clock; the cap of 200 keeps a
  // stalled load from looping forever.
  while (dr::SceneManager::GetActiveScene().name() == "Game" && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(dr::SceneManager::GetActiveScene().name(), "LoginScene");
  EXPECT_EQ(frames, 102) << "100 percentages, the activation frame, the switch";
  EXPECT_FALSE(Paused()) << "the title starts with the clock running";
}

TEST_F(MenuTest, InTheGameSceneTheGameManagerPausesAndLeads) {
  // The game manager's overlay (a bare one here) is the one the way back uses.
  dr::Template::Register("ManagersOverlay",
                         [](dr::GameObject& root) { root.AddComponent<LoadScenes>(); });
  GameManager* gm = nullptr;
  {
    dr::Engine::ConstructionScope scope;
    gm = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->loadScenePrb = dr::Template("ManagersOverlay");
  }
  Frame();
  ASSERT_EQ(SceneContext::Active().game.Get(), gm);
  ASSERT_TRUE(Click("Menu"));
  EXPECT_TRUE(Paused());
  ASSERT_TRUE(Click("BackToTitle"));
  ASSERT_TRUE(LoadScenes::Busy());
  EXPECT_EQ(LoadScenes::Current()->gameObject()->name, "ManagersOverlay");
  for (int i = 0; i < 110; ++i) Frame();
  EXPECT_EQ(dr::SceneManager::GetActiveScene().name(), "LoginScene");
  EXPECT_FALSE(Paused());
}

}  // namespace
