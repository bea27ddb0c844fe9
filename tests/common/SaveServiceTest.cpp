// The save service: who is asked to save and when, and its settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/io/TempFolder.h"
#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"

namespace {

// Each test runs against a fresh engine, a save folder under a temporary folder and one
// SaveService with two savers. What a saver is asked becomes one string in heard, such as
// "a:Sale", with "!" added when the request wants everything, so one comparison covers order,
// reason and scope.
class SaveServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::Time::SetTimeScale(1);
    dr::FileSystem::SetDataFolder(folder_.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    service = dr::GameObject::Create("SaveService")->AddComponent<SaveService>();
    // The savers hold this, so their ids are kept for TearDown to take them out before the fixture
    // goes away.
    ids.push_back(SaveService::Add("a", [this](const SaveService::Request& r) {
      heard.push_back(std::string("a:") + SaveReasonName(r.reason) + (r.everything ? "!" : ""));
    }));
    ids.push_back(SaveService::Add("b", [this](const SaveService::Request& r) {
      heard.push_back(std::string("b:") + SaveReasonName(r.reason) + (r.everything ? "!" : ""));
    }));
  }
  void TearDown() override {
    for (int id : ids) SaveService::Remove(id);
    Loom::WaitForWorkers();
    dr::FileSystem::SetWriteFault({});
    dr::Time::SetTimeScale(1);
    dr::Engine::Get().Reset();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame: 1.8 gives 18.5, cut to 18 frames of 0.1 s.
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) dr::Engine::Get().Frame(0.1);
  }
  std::string Write(const std::string& text) {
    const std::string path = folder_.Path() + "/save.json";
    dr::FileSystem::WriteTextAtomic(path, text);
    return path;
  }

  dr::test::TempFolder folder_;
  SaveService* service = nullptr;
  std::vector<int> ids;
  std::vector<std::string> heard;
};

TEST_F(SaveServiceTest, EverySaverIsAskedInOrderWithTheReason) {
  Seconds(0.1);  // Awake: the service is current
  SaveService::Save(SaveReason::Sale);
  dr::Engine::Get().BroadcastFocus(false);
  dr::Engine::Get().BroadcastFocus(true);
  dr::Engine::Get().BroadcastQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Sale", "b:Sale", "a:FocusLost", "b:FocusLost",
                                             "a:Quit", "b:Quit"}));
  // The count is of rounds, not of calls to savers: three rounds made six strings. Regaining the
  // focus started none.
  EXPECT_EQ(service->figures().count, 3);
  EXPECT_EQ(service->figures().last, SaveReason::Quit);
  // A saver that is gone is not asked.
  SaveService::Remove(ids[0]);
  SaveService::Save(SaveReason::Equip);
  EXPECT_EQ(heard.back(), "b:Equip");
  EXPECT_EQ(heard.size(), 7u);
}

TEST_F(SaveServiceTest, PlaySavesEveryPeriodCountedFromTheLastSaveAndNotWhilePaused) {
  service->Configure({.autosaveSeconds = 2});
  Seconds(1.8);
  EXPECT_TRUE(heard.empty());
  // 1.8 s is short of the period of 2; with 0.3 more it is passed once.
  Seconds(0.3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Autosave", "b:Autosave"}));
  heard.clear();
  Seconds(1.5);
  SaveService::Save(SaveReason::Repair);  // starts the period again
  heard.clear();
  // By now 3 s have gone by since the autosave but only 1.5 since the Repair save, so nothing is
  // due.
  Seconds(1.5);
  EXPECT_TRUE(heard.empty());
  dr::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(heard.empty()) << "a paused game changes nothing";
  dr::Time::SetTimeScale(1);
  // The 1.5 s from before the pause still count: 0.6 more makes 2.1.
  Seconds(0.6);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Autosave", "b:Autosave"}));
}

TEST_F(SaveServiceTest, AfterAFailedWriteTheNextSaveAsksForEverything) {
  Seconds(0.1);
  SaveService::Save(SaveReason::Sale);
  dr::FileSystem::SetWriteFault({dr::WriteFault::Step::kOpen, 0, false});
  // The savers here write nothing, so the failure is made through JsonUtil directly; the service
  // has to learn of it from there.
  EXPECT_THROW(JsonUtil::instance().SaveText("Player_data", "{}"), SaveError);
  dr::FileSystem::SetWriteFault({});
  SaveService::Save(SaveReason::Autosave);
  // One round that asks for everything is enough: the second has no "!" again.
  SaveService::Save(SaveReason::Autosave);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Sale", "b:Sale", "a:Autosave!", "b:Autosave!",
                                             "a:Autosave", "b:Autosave"}));
}

TEST_F(SaveServiceTest, ASaverThatThrowsDoesNotKeepTheOthersFromSaving) {
  Seconds(0.1);
  const int bad = SaveService::Add(
      "bad", [](const SaveService::Request&) { throw std::runtime_error("no snapshot"); });
  ids.insert(ids.begin(), bad);
  ids.push_back(
      SaveService::Add("c", [this](const SaveService::Request&) { heard.push_back("c"); }));
  // The throwing saver was added between b and c. Hearing c shows that the exception neither ended
  // the round nor came out of Save.
  SaveService::Save(SaveReason::Sale);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Sale", "b:Sale", "c"}));
}

TEST_F(SaveServiceTest, SettingsReadThePeriodAndRefuseWhatCannotBePlayed) {
  EXPECT_EQ(SaveService::LoadSettings(Write(R"({"autosaveSeconds": 45})")).autosaveSeconds, 45);
  // In turn: zero, negative and far too long periods, text for a number, a document without the
  // expected key, an array as the root, and JSON that breaks off.
  for (const char* bad :
       {R"({"autosaveSeconds": 0})", R"({"autosaveSeconds": -30})", R"({"autosaveSeconds": 1e9})",
        R"({"autosaveSeconds": "30"})", R"({"autosave": 30})", "[30]", "{"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SaveService::LoadSettings(Write(bad)), dr::ContentError);
  }
  EXPECT_THROW(SaveService::LoadSettings(folder_.Path() + "/missing.json"), dr::ContentError);
}

}  // namespace
