/*
 * Exercises an integer key-value store that changes in memory and meets its JSON file only in Load
 * and Save. Load returns true when the file is missing, and false when the content is unusable,
 * which it then moves to a side file. Tests work in temporary folders, so no file carries over
 * between them. The data folder is static state shared by the whole program, so tests that set it
 * change it again before they end.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempFolder.h"

namespace dr {
namespace {

using test::TempFolder;

TEST(Preferences, ValuesSurviveSaveAndLoad) {
  TempFolder folder;
  Preferences prefs(folder / "data/prefs.json");
  EXPECT_TRUE(prefs.Load());  // no file yet: empty
  EXPECT_FALSE(prefs.HasKey("playAudio"));
  EXPECT_EQ(prefs.GetInt("playAudio", 1), 1);
  prefs.SetInt("playAudio", 0);
  // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int before
  // the minus sign applies.
  prefs.SetInt("best", -2147483647 - 1);
  prefs.SetInt("gone", 5);
  prefs.DeleteKey("gone");
  EXPECT_EQ(prefs.GetInt("playAudio", 1), 0);

  Preferences unsaved(folder / "data/prefs.json");
  EXPECT_TRUE(unsaved.Load());
  EXPECT_FALSE(unsaved.HasKey("playAudio"));  // nothing reaches the file before Save

  ASSERT_TRUE(prefs.Save());  // creates the data folder too
  EXPECT_EQ(FileSystem::ReadText(folder / "data/prefs.json"),
            "{\"best\":-2147483648,\"playAudio\":0}");
  Preferences again(folder / "data/prefs.json");
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("playAudio", 1), 0);
  EXPECT_EQ(again.GetInt("best"), -2147483647 - 1);
  EXPECT_FALSE(again.HasKey("gone"));
  again.DeleteAll();
  EXPECT_FALSE(again.HasKey("best"));
}

TEST(Preferences, DefaultFileIsInTheDataFolder) {
  TempFolder folder;
  FileSystem::SetDataFolder(folder.Path());
  Preferences prefs;
  // Switching the folder before Path() is read shows that the constructor fixed the path.
  FileSystem::SetDataFolder("");
  EXPECT_EQ(prefs.Path(), folder / "prefs.json");
}

TEST(Preferences, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Covers text that is not JSON, a root that is not an object, values that are not whole numbers,
  // a number beyond 32 bits and a truncated object.
  const char* broken[] = {"not json",
                          "[1,2]",
                          "{\"playAudio\":\"on\"}",
                          "{\"playAudio\":1.5}",
                          "{\"playAudio\":99999999999}",
                          "{\"a\":1,"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    TempFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, text));
    Log::StartCapture();
    Preferences prefs(path);
    // Set before Load so the check below proves that a failed load also drops values already in
    // memory.
    prefs.SetInt("stale", 1);
    EXPECT_FALSE(prefs.Load());
    Log::StopCapture();
    EXPECT_FALSE(prefs.HasKey("stale"));
    EXPECT_FALSE(prefs.HasKey("playAudio"));
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_EQ(FileSystem::ReadText(path + ".bad"), text);
    bool logged = false;
    for (const auto& line : Log::CapturedLines()) {
      logged = logged || line.find("preferences file " + path + " is broken") == 0;
    }
    EXPECT_TRUE(logged);
    prefs.SetInt("playAudio", 1);  // the game goes on and can save again
    EXPECT_TRUE(prefs.Save());
  }
}

TEST(Preferences, ASecondBrokenFileKeepsTheFirstOneAside) {
  TempFolder folder;
  const std::string path = folder / "prefs.json";
  for (const char* text : {"first", "second"}) {
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, text));
    Log::StartCapture();
    // On the second pass ".bad" already holds "first", so "second" has to go to ".bad1".
    Preferences(path).Load();
    Log::StopCapture();
  }
  EXPECT_EQ(FileSystem::ReadText(path + ".bad"), "first");
  EXPECT_EQ(FileSystem::ReadText(path + ".bad1"), "second");
}

TEST(Preferences, MainIsOneStorePerDataFolder) {
  TempFolder a, b;
  ASSERT_TRUE(FileSystem::WriteTextAtomic(a / "prefs.json", "{\"musicVolume\":40}"));
  FileSystem::SetDataFolder(a.Path());
  Preferences& first = Preferences::Main();
  EXPECT_EQ(first.GetInt("musicVolume"), 40);
  first.SetInt("uiScale", 120);
  EXPECT_EQ(Preferences::Main().GetInt("uiScale"), 120);  // the same store, not a reload
  FileSystem::SetDataFolder(b.Path());
  // Folder b has no prefs.json, so a value here would have leaked from folder a's store.
  EXPECT_FALSE(Preferences::Main().HasKey("musicVolume"));
  FileSystem::SetDataFolder("");
}

}  // namespace
}  // namespace dr
