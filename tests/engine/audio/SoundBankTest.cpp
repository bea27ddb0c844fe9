/*
 * Loads sounds from JSON text, files and folders into a SoundBank and checks the clips it makes
 * and the errors it throws. Two helpers wrap a fragment of JSON into a document with one entry, so
 * a test spells out just the part it is about. A failing load throws SoundBankError with file,
 * entry and field, and must leave the bank as it was. The last test puts a cache file between the
 * JSON and the synthesis and compares its clips with freshly made ones.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include "support/SourcePaths.h"

#include "../io/TempFolder.h"
#include "engine/io/CacheFile.h"

namespace dr {
namespace {

TEST(SoundBank, GameContentHasEveryClipTheGameUses) {
  SoundBank bank;
  bank.LoadFolder(dr::test::ContentFile("sounds"));
  for (const char* name : {"music", "drill", "fly", "explosion", "coin", "click", "hurt"}) {
    ClipPtr clip = bank.Get(name);
    ASSERT_TRUE(clip) << name;
    float peak = 0;
    // Uses absolute values so that negative swings count too. A clip that loads but holds near
    // silence fails on the bound below.
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
  }
  EXPECT_GE(bank.Get("music")->length(), 8.f);
  EXPECT_LE(bank.Get("music")->length(), 16.f);
  // An unknown name gives null and does not throw.
  EXPECT_EQ(bank.Get("nothing"), nullptr);
}

std::string Effect(const std::string& fields) {
  // The fields go after the fixed frequency, so a fragment that sets frequency again puts that key
  // into the text twice.
  return R"({"beep": {"type": "effect", "frequency": 440)" + (fields.empty() ? "" : ", " + fields) +
         "}}";
}
std::string Music(const std::string& voice, const std::string& extra = "") {
  // `voice` is pasted inside the array, so it may hold several voice objects separated by commas.
  // `extra` lands beside "voices", where fields such as tempo belong.
  return R"({"tune": {"type": "music", "voices": [)" + voice + "]" +
         (extra.empty() ? "" : ", " + extra) + "}}";
}

TEST(SoundBank, ErrorsNameTheFileTheEntryAndTheField) {
  // An empty entry means the error concerns the file as a whole, and an empty field means it
  // concerns the whole entry. A field inside a list is given as a path with indexes counted from
  // 0.
  struct Case {
    std::string text, entry, field;
  };
  // Some cases break a rule between values that are fine alone. A voice of 2 steps does not fit
  // evenly into one of 3. Two notes of 256 steps are each allowed, but at tempo 20 and four steps
  // per beat a step lasts 0.75 s, so 512 steps would run for 384 s.
  const Case cases[] = {
      {"[1, 2]", "", ""},
      {"{\"beep\": {\"type\": ", "", ""},
      {R"({"beep": 3})", "beep", ""},
      {R"({"beep": {"frequency": 440}})", "beep", "type"},
      {R"({"beep": {"type": "song"}})", "beep", "type"},
      {Effect(R"("attack": -1)"), "beep", "attack"},
      {Effect(R"("volume": "loud")"), "beep", "volume"},
      {Effect(R"("volume": 2)"), "beep", "volume"},
      {Effect(R"("waveform": "pulse")"), "beep", "waveform"},
      {Effect(R"("sampleRate": 48000)"), "beep", "sampleRate"},
      {Effect(R"("sampleRate": 22050, "frequency": 12000)"), "beep", "frequency"},
      {Effect(R"("loop": 1)"), "beep", "loop"},
      {Effect(R"("seed": 1.5)"), "beep", "seed"},
      {Effect(R"("atack": 0.1)"), "beep", "atack"},
      {Effect(R"("attack": 0, "sustain": 0, "decay": 0)"), "beep", "sustain"},
      {R"({"tune": {"type": "music"}})", "tune", "voices"},
      {Music(R"({"notes": ["C4", "X9"]})"), "tune", "voices[0].notes[1]"},
      {Music(R"({"notes": ["C4", 5]})"), "tune", "voices[0].notes[1]"},
      {Music(R"({"notes": ["C4"]}, {"notes": ["C4"], "duty": 3})"), "tune", "voices[1].duty"},
      {Music(R"({"notes": ["C4"]}, {"note": ["C4"]})"), "tune", "voices[1].notes"},
      {Music(R"({"notes": ["C4:3"]}, {"notes": ["C4:2"]})"), "tune", "voices[1].notes"},
      {Music(R"({"notes": ["C4"]})", R"("tempo": 0)"), "tune", "tempo"},
      {Music(R"({"notes": ["C4"]})", R"("stepsPerBeat": 0)"), "tune", "stepsPerBeat"},
      {Music(R"({"notes": ["C4:256", "C4:256"]})", R"("tempo": 20)"), "tune", "voices"},
  };
  for (const Case& c : cases) {
    SoundBank bank;
    try {
      bank.LoadText("sounds/test.json", c.text);
      // Reached only if the load did not throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SoundBankError& e) {
      SCOPED_TRACE(e.what());
      EXPECT_EQ(e.file(), "sounds/test.json");
      EXPECT_EQ(e.entry(), c.entry);
      EXPECT_EQ(e.field(), c.field);
      std::string what = e.what();
      EXPECT_NE(what.find("sounds/test.json"), std::string::npos);
      if (!c.field.empty()) {
        // The message has to show the field in quotes, so that a reader can find it in the sound
        // file.
        EXPECT_NE(what.find("\"" + c.field + "\""), std::string::npos);
      }
    }
  }
}

TEST(SoundBank, AcceptsEveryFieldOfAnEffect) {
  SoundBank bank;
  bank.LoadText("all.json", Effect(R"(
      "waveform": "triangle", "sampleRate": 22050, "volume": 0.7, "attack": 0.01,
      "sustain": 0.05, "punch": 0.5, "decay": 0.1, "minFrequency": 100, "slide": -1,
      "deltaSlide": 0.5, "duty": 0.3, "dutySweep": 0.1, "vibratoDepth": 0.1, "vibratoSpeed": 8,
      "arpeggioMultiplier": 1.5, "arpeggioTime": 0.05, "lowPass": 4000, "highPass": 100,
      "loop": false, "seed": 7)"));
  ClipPtr clip = bank.Get("beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate(), 22050);
  // The length is attack plus sustain plus decay, 0.01 + 0.05 + 0.1 s, give or take one sample.
  // The other fields must not change it.
  EXPECT_NEAR(clip->length(), 0.16f, 1.f / 22050);
}

TEST(SoundBank, FailedLoadKeepsWhatTheBankHeld) {
  SoundBank bank;
  bank.LoadText("a.json", Effect(""));
  // "other" is valid and stands before the broken "beep", so a bank that stored entries as it read
  // them would keep it.
  EXPECT_THROW(bank.LoadText("b.json", R"({"other": {"type": "effect"}, "beep": 1})"),
               SoundBankError);
  EXPECT_TRUE(bank.Has("beep"));
  EXPECT_FALSE(bank.Has("other")) << "a file loads whole or not at all";
  try {
    bank.LoadText("c.json", Effect(""));
    ADD_FAILURE() << "a name used twice was accepted";
  } catch (const SoundBankError& e) {
    EXPECT_EQ(e.file(), "c.json");
    EXPECT_EQ(e.entry(), "beep");
    // file() gives the file being loaded, and the message must also name the file that defined the
    // name first.
    EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
  }
}

TEST(SoundBank, FolderWithABadFileReplacesNothing) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto folder =
      std::filesystem::temp_directory_path() / ("deeprig-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto write = [&](const char* name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it.
    std::ofstream(folder / name) << text;
  };
  write("a.json", Effect(""));
  write("notes.txt", "not a sound file");
  SoundBank bank;
  bank.LoadFolder(folder.string());
  EXPECT_EQ(bank.Names(), std::vector<std::string>{"beep"});

  write("b.json", R"({"boom": {"type": "effect", "decay": "long"}})");
  try {
    // a.json is loaded a second time here, yet its "beep" does not count as a duplicate: the error
    // is the one in b.json. Loading a folder replaces the earlier content, and only once every
    // file has been read.
    bank.LoadFolder(folder.string());
    ADD_FAILURE() << "bad file accepted";
  } catch (const SoundBankError& e) {
    EXPECT_EQ(e.file(), (folder / "b.json").string());
    EXPECT_EQ(e.field(), "decay");
  }
  EXPECT_EQ(bank.Names(), std::vector<std::string>{"beep"});
  // Removing the folder cleans up and also sets up the missing-folder case below.
  std::filesystem::remove_all(folder);
  try {
    bank.LoadFolder(folder.string());
    ADD_FAILURE() << "a missing folder was accepted";
  } catch (const SoundBankError& e) {
    EXPECT_EQ(e.file(), folder.string());
  }
}

}  // namespace
// Clips kept in a cache file come back as synthesised; a clip whose
// parameters changed is synthesised again, and the cache never hides a broken
// sound file.
TEST(SoundBank, CachedClipsAreTheSynthesisedOnesAndFollowTheirParameters) {
  test::TempFolder folder;
  const std::string cachePath = folder / "sounds.cache";
  std::filesystem::create_directories(folder / "sounds");
  auto write = [&](const std::string& text) { std::ofstream(folder / "sounds/a.json") << text; };
  auto load = [&](SoundBank& bank) {
    // The cache object lives for one load, so a later load can get clips only from what Save wrote
    // to disk.
    CacheFile cache(cachePath, 99);
    bank.LoadFolder(folder / "sounds", &cache);
    EXPECT_TRUE(cache.Save());
    // Counts the entries read from the cache file: 0 on the first load, when there is no file yet,
    // and 2 on the second.
    return cache.Loaded();
  };
  write(R"({"beep": {"type": "effect", "frequency": 440},
            "tune": {"type": "music", "voices": [{"notes": ["C4", "E4"]}]}})");
  SoundBank fresh, first, second;
  // Loaded without a cache, this bank is the reference for the cached clips.
  fresh.LoadFolder(folder / "sounds");
  EXPECT_EQ(load(first), 0);
  EXPECT_EQ(load(second), 2);
  for (const char* name : {"beep", "tune"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(second.Get(name)->samples(), fresh.Get(name)->samples());
    EXPECT_EQ(second.Get(name)->sampleRate(), fresh.Get(name)->sampleRate());
    EXPECT_EQ(second.Get(name)->name(), name);
  }

  // Only the frequency of "beep" changes. Its clip must now equal one made without a cache and
  // differ from the old one, which shows that a clip is not looked up by name alone.
  write(R"({"beep": {"type": "effect", "frequency": 660},
            "tune": {"type": "music", "voices": [{"notes": ["C4", "E4"]}]}})");
  SoundBank changed, changedFresh;
  changedFresh.LoadFolder(folder / "sounds");
  load(changed);
  EXPECT_EQ(changed.Get("beep")->samples(), changedFresh.Get("beep")->samples());
  EXPECT_NE(changed.Get("beep")->samples(), fresh.Get("beep")->samples());

  write(R"({"beep": {"type": "effect", "frequency": "high"}})");
  SoundBank broken;
  CacheFile cache(cachePath, 99);
  // Makes sure the cache does hold clips, or the throw below would prove nothing about a cached
  // clip hiding the bad field.
  EXPECT_GT(cache.Loaded(), 0);
  EXPECT_THROW(broken.LoadFolder(folder / "sounds", &cache), SoundBankError);
}

}  // namespace dr
