// The title scene as the player meets it: the save folder, the Continue
// button, the overwrite and old-save dialogs, and what each answer leaves on
// disk. Taps go through the same path a script's click takes (a dialog
// covers the buttons under it). The game scene is a stand-in here.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../engine/io/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/ComeManger.h"
#include "flow/LoadScenes.h"
#include "hud/UIModel.h"
#include "scenes/LoginScene.h"

namespace {

// Plays the title scene against save files in a temporary folder and checks the dialogs, the
// started load and the files left behind. A test writes its saves first and then calls OpenTitle,
// because the Continue button depends on what is on disk when the title starts. Click then answers
// as the player would, DialogTexts and Loading tell whether a question or a load followed, and
// RunToSceneChange carries a load through to GameScene. Clean resets the process-wide engine
// state, but not the folder.
class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    dr::FileSystem::SetDataFolder(folder_.Path());
    LoginScene::Register();
    dr::SceneManager::Register("GameScene", [](dr::Scene&) { dr::GameObject::Create("InGame"); });
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::Input::Reset();
    dr::UiState::Reset();
    dr::StateDump::ResetProviders();
    dr::SpriteAtlas::Reset();
    dr::Time::SetTimeScale(1);
  }

  void Frame() {
    dr::Input::NewFrame();
    dr::Engine::Get().Frame(1.0 / 60);
  }
  /// The scene is built at the end of one frame and starts in the next.
  void OpenTitle() {
    dr::SceneManager::LoadScene(LoginScene::kName);
    Frame();
    Frame();
  }
  static std::string Scene() { return dr::SceneManager::GetActiveScene().name(); }
  /// Runs frames until the scene changes (at most `limit`); returns how many ran.
  int RunToSceneChange(int limit = 200) {
    const std::string from = Scene();
    int n = 0;
    while (Scene() == from && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  // Returns false without failing the test, since several tests expect a click on a covered or
  // disabled button to be refused.
  static bool Click(const std::string& name) {
    std::string error;
    return dr::UiState::Click(name, error);
  }
  static std::vector<std::string> Buttons() {
    std::vector<std::string> names;
    for (auto* b : dr::ui::EventSystem::ShownButtons()) names.push_back(b->gameObject()->name);
    return names;
  }
  static bool Shown(const std::string& name) {
    auto names = Buttons();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Comparing the whole list with a single text checks two things at once: the right question is
  // asked, and no second dialog is open.
  static std::vector<std::string> DialogTexts() {
    std::vector<std::string> texts;
    for (UIModel* d : UIModel::Open()) texts.push_back(d->info.text);
    return texts;
  }

  std::string Saves() const { return folder_ / "JsonData1"; }
  std::string SaveFile(const std::string& name) const {
    return Saves() + "/Json_" + name + ".json";
  }
  // The folder is created first because an ofstream does not make directories. Binary mode keeps
  // the bytes as given, and the temporary stream closes at the end of the statement, so the file
  // is complete before the title reads it.
  void WriteSave(const std::string& name, const std::string& text) const {
    dr::FileSystem::CreateDirectories(Saves());
    std::ofstream(SaveFile(name), std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    return dr::FileSystem::ReadText(path).value_or("<none>");
  }
  // An overlay that exists but is not loading counts as none, so a non-null result means that a
  // load is under way.
  static LoadScenes* Loading() {
    LoadScenes* overlay = LoadScenes::Current();
    return overlay && overlay->loading() ? overlay : nullptr;
  }

  dr::test::TempFolder folder_;
};

TEST_F(TitleSceneTest, FirstStartMakesTheSaveFolderDisablesContinueAndStartsWithoutAsking) {
  OpenTitle();
  EXPECT_EQ(Scene(), "LoginScene");
  EXPECT_TRUE(dr::FileSystem::IsDirectory(Saves()));
  EXPECT_TRUE(Shown("NewGame"));
  EXPECT_FALSE(Shown("Continue")) << "nothing to continue";
  EXPECT_FALSE(Click("Continue"));

  ASSERT_TRUE(Click("NewGame"));
  EXPECT_TRUE(DialogTexts().empty()) << "no record, nothing to overwrite";
  ASSERT_NE(Loading(), nullptr);
  EXPECT_FALSE(Click("NewGame")) << "the overlay covers the title while it loads";
  RunToSceneChange();
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_NE(dr::GameObject::Find("InGame"), nullptr);
}

TEST_F(TitleSceneTest, NewGameOverARecordAsksAndCancelKeepsEverything) {
  const std::string record = R"({"version":2,"coin":777})";
  WriteSave("Player_data", record);
  // A second file beside the record shows that Cancel leaves the whole folder alone, not just the
  // player data.
  WriteSave("Maps_3", "[band]");
  OpenTitle();
  EXPECT_TRUE(Shown("Continue"));

  ASSERT_TRUE(Click("NewGame"));
  ASSERT_EQ(DialogTexts(), std::vector<std::string>{ComeManger::kOverwriteText});
  // The ASSERT above has proved that exactly one dialog is open, so front() is valid.
  UIModel* dialog = UIModel::Open().front();
  EXPECT_EQ(dialog->noText->text(), "取消");
  EXPECT_EQ(dialog->yesText->text(), "继续");
  EXPECT_EQ(dialog->text->text(), "新游戏会覆盖原来的存档，请确认是否继续！");
  EXPECT_EQ(dialog->transform()->parent()->gameObject()->GetComponent<ComeManger>() != nullptr,
            true)
      << "the dialog opens under the title controller";
  EXPECT_EQ(dialog->transform()->localScale.x, 1);
  EXPECT_FALSE(Click("Continue")) << "the dialog covers the title's buttons";

  ASSERT_TRUE(Click("No"));
  Frame();
  EXPECT_TRUE(DialogTexts().empty());
  EXPECT_EQ(Loading(), nullptr);
  // Extra frames give a wrongly started or delayed load the chance to show itself before the scene
  // and files are checked.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Scene(), "LoginScene");
  EXPECT_EQ(Read(SaveFile("Player_data")), record);
  EXPECT_EQ(Read(SaveFile("Maps_3")), "[band]");
  EXPECT_TRUE(Shown("NewGame") && Shown("Continue"));
}

TEST_F(TitleSceneTest, ConfirmingNewGameEmptiesTheSaveFolderAndLoadsOnce) {
  WriteSave("Player_data", R"({"version":2})");
  WriteSave("Maps_3", "[band]");
  WriteSave("Structure", "{}");
  OpenTitle();
  ASSERT_TRUE(Click("NewGame"));
  ASSERT_TRUE(Click("Yes"));
  // No Frame call lies between the Yes click and these checks, so the folder must be emptied and
  // made again within the click itself.
  EXPECT_TRUE(dr::FileSystem::IsDirectory(Saves())) << "made again, empty";
  EXPECT_FALSE(dr::FileSystem::Exists(SaveFile("Player_data")));
  EXPECT_FALSE(dr::FileSystem::Exists(SaveFile("Maps_3")));
  EXPECT_FALSE(dr::FileSystem::Exists(SaveFile("Structure")));
  LoadScenes* first = Loading();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadScenes::Begin(dr::Template(LoadScenes::kTemplate), "GameScene"), nullptr)
      << "a second load waits for the first";
  RunToSceneChange();
  EXPECT_EQ(Scene(), "GameScene");
}

TEST_F(TitleSceneTest, ContinueGoesStraightOnOnlyWithARecordOfThisVersionAndSaysWhatElseItWillDo) {
  const std::string backup = R"({"version":2,"coin":9})";
  // An empty backup means that no file is written, so an empty backup file cannot be expressed
  // here. When asks is null, no and yes are not looked at.
  struct Case {
    const char* what;
    std::string record;
    std::string backup;  ///< "" for none
    const char* asks;    ///< the question, nullptr for none
    const char* no;
    const char* yes;
  };
  const char* kOld = ComeManger::kOldSaveText;
  const char* kBad = ComeManger::kUnreadableText;
  const char* kBackup = ComeManger::kBackupText;
  // The record decides first: version 2 or later loads at once, and version 1 or no version asks
  // kOld, even beside a good backup. Only an unreadable record brings the backup in: one of
  // version 2 gives kBackup, one of version 1 gives kOld, and a missing or unreadable one gives
  // kBad. So the text "{" asks kOld beside a version 1 backup, but an empty record beside the
  // backup "{" asks kBad.
  const Case cases[] = {
      {"version 2", R"({"version":2,"coin":5})", "", nullptr, "", ""},
      {"a later version", R"({"version":3})", "", nullptr, "", ""},
      {"version 2 beside a backup", R"({"version":2})", backup, nullptr, "", ""},
      {"version 1", R"({"version":1,"coin":5})", "", kOld, "去开始新游戏", "依旧继续"},
      {"no version field (the old default, 1)", R"({"coin":5})", "", kOld, "去开始新游戏",
       "依旧继续"},
      {"version 1 beside a backup: the record reads", R"({"version":1})", backup, kOld,
       "去开始新游戏", "依旧继续"},
      {"not JSON", "{\"version\":2,", "", kBad, "取消", "依旧继续"},
      {"JSON of the wrong shape", R"({"version":"two"})", "", kBad, "取消", "依旧继续"},
      {"an empty file", "", "", kBad, "取消", "依旧继续"},
      {"not JSON, a backup of this version", "{\"version\":2,", backup, kBackup, "取消", "继续"},
      {"an empty file, an unreadable backup", "", "{", kBad, "取消", "依旧继续"},
      {"not JSON, a backup of version 1", "{", R"({"version":1})", kOld, "去开始新游戏",
       "依旧继续"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts over, because the one before leaves a dialog or a load open. The save
    // folder is deleted too: the backup from the last version 1 case would otherwise turn the next
    // case, "not JSON" without a backup, from kBad into kBackup.
    Clean();
    dr::FileSystem::SetDataFolder(folder_.Path());
    dr::FileSystem::DeleteDirectory(Saves());
    LoginScene::Register();
    WriteSave("Player_data", c.record);
    if (!c.backup.empty()) WriteSave("Player_data_backup", c.backup);
    OpenTitle();
    // The button is offered for any record that exists, even an unreadable one; its content
    // matters only after the click.
    ASSERT_TRUE(Shown("Continue"));
    ASSERT_TRUE(Click("Continue"));
    // The load is only seen to start here; it is not run to the scene change, and the next case's
    // Clean drops it.
    if (!c.asks) {
      EXPECT_TRUE(DialogTexts().empty());
      EXPECT_NE(Loading(), nullptr);
      continue;
    }
    ASSERT_EQ(DialogTexts(), std::vector<std::string>{c.asks});
    UIModel* dialog = UIModel::Open().front();
    EXPECT_EQ(dialog->noText->text(), c.no);
    EXPECT_EQ(dialog->yesText->text(), c.yes);
    EXPECT_EQ(Loading(), nullptr) << "nothing loads before the answer";
    EXPECT_EQ(Read(SaveFile("Player_data")), c.record)
        << "the title leaves the record alone; the game scene keeps a bad one aside";
    if (!c.backup.empty()) {
      EXPECT_EQ(Read(SaveFile("Player_data_backup")), c.backup);
    }
    EXPECT_FALSE(dr::FileSystem::Exists(SaveFile("Player_data") + ".bad"));
  }
}

TEST_F(TitleSceneTest, OldSaveDialogNoLeavesTheTitleAndYesContinuesWithTheFile) {
  const std::string record = R"({"version":1,"coin":5})";
  WriteSave("Player_data", record);
  OpenTitle();
  ASSERT_TRUE(Click("Continue"));
  ASSERT_TRUE(Click("No"));
  Frame();
  EXPECT_TRUE(DialogTexts().empty());
  EXPECT_EQ(Loading(), nullptr);
  EXPECT_TRUE(Shown("NewGame")) << "the player can now press New game";

  // Pressing Continue again must ask again: the Yes click below needs a fresh dialog, so the
  // earlier No is not remembered as an answer.
  ASSERT_TRUE(Click("Continue"));
  ASSERT_TRUE(Click("Yes"));
  ASSERT_NE(Loading(), nullptr);
  RunToSceneChange();
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_EQ(Read(SaveFile("Player_data")), record) << "continuing deletes nothing";
}

TEST_F(TitleSceneTest, ARecordRemovedWhileTheTitleIsOpenStillAsksInsteadOfFailing) {
  WriteSave("Player_data", R"({"version":2})");
  OpenTitle();
  // Deleted after the title has started, so Continue is still enabled from the earlier look at the
  // disk.
  dr::FileSystem::DeleteFile(SaveFile("Player_data"));
  ASSERT_TRUE(Click("Continue"));
  // A missing record is treated like one without a version and asks kOldSaveText, whereas an empty
  // file in the table above asks kUnreadableText.
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{ComeManger::kOldSaveText});
}

}  // namespace
