// The game's sound switch and its sources on the silent backend: the stored
// "playAudio" switch, volumes, drilling and flight that never restart while
// they sound, explosions that do, and coin sounds that overlap.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/AudioManager.h"
#include "common/Loom.h"
#include "common/SceneContext.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "support/SourcePaths.h"

namespace {

// Runs an AudioManager on an engine without an audio backend, advances it in frames of 1/60 s and
// reads back the playing flag, position and volume of its sources. Each test gets its own
// preferences file: Make ties a manager to it, Run moves time on, and Stored reads the file
// through a second Preferences object. Saves are written by workers, so Loom::WaitForWorkers has
// to come before the file is read or deleted. The clips are generated in memory, with lengths that
// let a test tell a sound that ended from one that loops, restarts or overlaps.
dr::ClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<dr::AudioClip>(
      name, dr::AudioClip::kRateLow,
      std::vector<float>(static_cast<size_t>(seconds * dr::AudioClip::kRateLow), 0.1f));
}

/// Calls one of the manager's operations every fixed step, as the vehicle does.
class EveryStep : public dr::Behaviour {
 public:
  // While this is empty a fixed step does nothing, so a test can stop asking for the sound without
  // removing the component.
  std::function<void()> call;
  void FixedUpdate() override {
    if (call) call();
  }
};

class AudioManagerTest : public ::testing::Test {
 protected:
  // Engine, backend and time scale are shared by all tests in the process. The scale is set to 1
  // here because the coroutine test lowers it to 0.5 and has no line of its own to restore it.
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::Audio::SetBackend(nullptr);
    dr::Time::SetTimeScale(1);
    dir = std::filesystem::temp_directory_path() /
          ("deeprig_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left. The folder is not created again here, so the
    // first save has to make it.
    std::filesystem::remove_all(dir);
    path = (dir / "prefs.json").string();
    prefs = std::make_unique<dr::Preferences>(path);
  }
  void TearDown() override {
    Loom::WaitForWorkers();  // a switch being written still uses the store
    dr::Engine::Get().Reset();
    std::filesystem::remove_all(dir);
  }

  /// The manager as the game scene makes it: clips and store set, then Awake.
  AudioManager* Make() {
    // Awake is held back until this scope ends at the return, so the fields assigned below are in
    // place when the manager reads them.
    dr::Engine::ConstructionScope scope;
    auto* go = dr::GameObject::Create("AudioManager");
    auto* am = go->AddComponent<AudioManager>();
    // A plain pointer: the fixture keeps ownership, so the engine must drop the manager before
    // `prefs` is replaced or destroyed.
    am->prefs = prefs.get();
    am->bgClip = Clip("music", 4);
    am->atkOreClip = {Clip("drill", 1)};
    am->flyClip = Clip("fly", 1.2f);
    am->boomClip = Clip("explosion", 0.9f);
    am->coinClip = Clip("coin", 0.3f);
    return am;
  }
  /// What a fresh run of the game would read from the file (once the
  /// writes under way, on workers, are done).
  int Stored() {
    Loom::WaitForWorkers();
    // A separate object on the same path proves that the value reached the file and not just the
    // memory of `prefs`. A missing key gives -1, which no test expects.
    dr::Preferences fresh(path);
    EXPECT_TRUE(fresh.Load());
    return fresh.GetInt(AudioManager::kPrefKey, -1);
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses none:
    // 0.35 s is 21 frames, 1.9 s is 114.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
      dr::Engine::Get().Frame(1.0 / 60);
  }
  // Volumes come in component order: music, drill, flight, explosion, then any coin sources. The
  // expected lists rely on that order.
  static std::vector<float> Volumes(AudioManager* am) {
    std::vector<float> v;
    for (dr::AudioSource* s : am->gameObject()->GetComponents<dr::AudioSource>())
      v.push_back(s->volume());
    return v;
  }

  std::filesystem::path dir;
  std::string path;
  std::unique_ptr<dr::Preferences> prefs;
};

TEST_F(AudioManagerTest, FirstStartStoresTheSwitchOnAndPlaysTheMusicQuietly) {
  AudioManager* am = Make();
  EXPECT_EQ(SceneContext::Active().audio.Get(), am);
  EXPECT_EQ(Stored(), 1) << "created and saved";
  EXPECT_TRUE(am->playAudio);
  std::vector<dr::AudioSource*> sources = am->gameObject()->GetComponents<dr::AudioSource>();
  ASSERT_EQ(sources, (std::vector<dr::AudioSource*>{am->bgSource, am->atkOreSource, am->flySource,
                                                    am->boomSource}));
  EXPECT_TRUE(am->bgSource->isPlaying());
  EXPECT_TRUE(am->bgSource->loop());
  EXPECT_EQ(am->bgSource->clip(), am->bgClip);
  EXPECT_EQ(Volumes(am), (std::vector<float>{0.1f, 1, 1, 1}));
  // 5 s is longer than the 4 s music clip, so a source that did not loop would have stopped by
  // now.
  Run(5);
  EXPECT_TRUE(am->bgSource->isPlaying()) << "the music loops past its end";
  for (dr::AudioSource* s : {am->atkOreSource, am->flySource, am->boomSource})
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioManagerTest, AStoredSwitchThatIsNotOneStartsTheMusicMuted) {
  // Only a stored 1 means on. The 7 shows that another non-zero number counts as off and is
  // written back as 0.
  for (int stored : {0, 7}) {
    SCOPED_TRACE(stored);
    // Removes the manager of the previous pass before the store it points to is changed.
    dr::Engine::Get().Reset();
    prefs->SetInt(AudioManager::kPrefKey, stored);
    ASSERT_TRUE(prefs->Save());
    AudioManager* am = Make();
    EXPECT_FALSE(am->playAudio);
    EXPECT_TRUE(am->bgSource->isPlaying()) << "keeps playing, silently";
    EXPECT_EQ(Volumes(am), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(Stored(), 0);
  }
}

TEST_F(AudioManagerTest, TogglingIsStoredAtOnceAndTwiceComesBack) {
  AudioManager* am = Make();
  am->TriggerAudio();
  EXPECT_FALSE(am->playAudio);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Volumes(am), (std::vector<float>{0, 0, 0, 0}));
  am->TriggerAudio();
  EXPECT_TRUE(am->playAudio);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Volumes(am), (std::vector<float>{0.1f, 1, 1, 1}));

  // The next game scene reads the switch the player left.
  am->CloseAudio();
  dr::Engine::Get().Reset();  // the manager goes once its save has finished
  // A new store loaded from the file, so the switch cannot come from the old object's memory.
  // Assigning it destroys the old store, which is why the engine is reset first.
  prefs = std::make_unique<dr::Preferences>(path);
  ASSERT_TRUE(prefs->Load());
  EXPECT_FALSE(Make()->playAudio);
}

// Drilling and flight are asked for every fixed step; they must sound as one
// unbroken noise, and start from the beginning after a stop.
TEST_F(AudioManagerTest, DrillingAndFlightNeverRestartWhileTheySound) {
  struct Case {
    const char* name;
    std::function<void(AudioManager*)> play, stop;
    // A pointer to member, because each case makes a new manager; it is resolved with
    // `am->*c.source` once that manager exists.
    dr::AudioSource* AudioManager::*source;
  };
  const Case cases[] = {
      {"fly", [](AudioManager* a) { a->PlayFlyAudio(); },
       [](AudioManager* a) { a->StopFlyAudio(); }, &AudioManager::flySource},
      {"drill", [](AudioManager* a) { a->PlayAtkOreAudio(0); },
       [](AudioManager* a) { a->StopAtkOreAudio(); }, &AudioManager::atkOreSource},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dr::Engine::Get().Reset();
    AudioManager* am = Make();
    auto* stepper = am->gameObject()->AddComponent<EveryStep>();
    stepper->call = [am, &c] { c.play(am); };
    dr::AudioSource* source = am->*c.source;
    c.play(am);  // the first frame is shorter than a fixed step
    // Starts below zero so that a first position of exactly 0 still passes the strict comparison.
    float last = -1;
    for (int i = 0; i < 45; ++i) {  // 0.75 s, shorter than either clip
      dr::Engine::Get().Frame(1.0 / 60);
      ASSERT_TRUE(source->isPlaying());
      // A restart would throw the position back to about 0, below the previous frame's, even if
      // the source still reports that it is playing.
      ASSERT_GT(source->time(), last) << "restarted at frame " << i;
      last = source->time();
    }
    // Growing positions alone would also fit a sound that crawls; 45 frames of 1/60 s must bring
    // it to about 0.75 s.
    EXPECT_NEAR(last, 0.75f, 0.05f);
    stepper->call = {};
    c.stop(am);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    stepper->call = [am, &c] { c.play(am); };
    Run(0.1);
    EXPECT_TRUE(source->isPlaying());
    // Had the stop kept the old position, this would read about 0.85 s. The tolerance leaves room
    // for the sound starting at a fixed step and not at the frame's beginning.
    EXPECT_NEAR(source->time(), 0.1f, 0.04f) << "from the beginning after a stop";
  }
}

// Make supplies one drilling clip, so 0 is the only valid index. Indices on either side of the
// list must start nothing and must not spoil the next valid call.
TEST_F(AudioManagerTest, ADrillingSoundThatDoesNotExistIsIgnored) {
  AudioManager* am = Make();
  am->PlayAtkOreAudio(3);
  am->PlayAtkOreAudio(-1);
  EXPECT_FALSE(am->atkOreSource->isPlaying());
  am->PlayAtkOreAudio(0);
  EXPECT_TRUE(am->atkOreSource->isPlaying());
}

TEST_F(AudioManagerTest, ANewExplosionRestartsTheSound) {
  AudioManager* am = Make();
  am->PlayBoomAudio();
  Run(0.5);
  // The clip lasts 0.9 s, so the first explosion is still sounding when the second one is asked
  // for.
  EXPECT_NEAR(am->boomSource->time(), 0.5f, 0.04f);
  am->PlayBoomAudio();
  EXPECT_TRUE(am->boomSource->isPlaying());
  // No frame runs after the second call, so the position has to be back at the start already.
  EXPECT_LT(am->boomSource->time(), 0.02f);
}

TEST_F(AudioManagerTest, QuickPickupsOverlapTheirCoinSoundsWhichThenGo) {
  AudioManager* am = Make();
  // The coins start 0.05 s apart, so at the check they stand near 0.15, 0.10 and 0.05 s, all
  // inside the 0.3 s clip.
  for (int i = 0; i < 3; ++i) {
    am->PlayCoinAudio();
    Run(0.05);
  }
  std::vector<dr::AudioSource*> coins = am->CoinSources();
  ASSERT_EQ(coins.size(), 3u);
  for (dr::AudioSource* s : coins) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), am->coinClip);
  }
  // CoinSources lists the oldest coin first.
  EXPECT_GT(coins[0]->time(), coins[2]->time());
  Run(0.35);  // past the last coin's 0.3 s
  EXPECT_TRUE(am->CoinSources().empty());
  // Finished coin sources are removed from the object, leaving the four fixed ones; otherwise
  // every pickup would add a component for good.
  EXPECT_EQ(am->gameObject()->GetComponents<dr::AudioSource>().size(), 4u);
}

TEST_F(AudioManagerTest, SoundOffSilencesEverySourceAndAddsNoCoinSound) {
  AudioManager* am = Make();
  am->PlayAtkOreAudio(0);
  am->PlayFlyAudio();
  am->PlayCoinAudio();
  am->CloseAudio();
  for (dr::AudioSource* s : am->gameObject()->GetComponents<dr::AudioSource>())
    EXPECT_EQ(s->volume(), 0) << "the coin already sounding is silenced too";
  EXPECT_TRUE(am->atkOreSource->isPlaying()) << "muted, not stopped";
  EXPECT_TRUE(am->flySource->isPlaying());
  EXPECT_TRUE(am->bgSource->isPlaying());
  // Lets the muted 0.3 s coin run out, so that the empty list below speaks only for the new call.
  Run(0.4);
  am->PlayCoinAudio();
  EXPECT_TRUE(am->CoinSources().empty());
  EXPECT_EQ(am->gameObject()->GetComponents<dr::AudioSource>().size(), 4u);
  am->OpenAudio();
  am->PlayCoinAudio();
  ASSERT_EQ(am->CoinSources().size(), 1u);
  EXPECT_EQ(am->CoinSources()[0]->volume(), 1);
}

TEST_F(AudioManagerTest, AudioPlayFinishedWaitsGameTimeThenCallsBack) {
  AudioManager* am = Make();
  bool done = false;
  // At half speed one game second takes two seconds of frames: 1.9 s of frames give 0.95 s of game
  // time, and 0.2 s more bring it to 1.05 s.
  dr::Time::SetTimeScale(0.5f);
  am->StartCoroutine(am->AudioPlayFinished(1, [&] { done = true; }));
  Run(1.9);
  EXPECT_FALSE(done);
  Run(0.2);
  EXPECT_TRUE(done);
}

TEST_F(AudioManagerTest, ClipsLeftEmptyComeFromTheGamesSoundBank) {
  // The bank must be filled before the scope below closes, since that is when the manager looks up
  // the clips left empty.
  dr::SoundBank::Main().LoadFolder(dr::test::ContentFile("sounds"));
  AudioManager* am = nullptr;
  {
    dr::Engine::ConstructionScope scope;
    am = dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    am->prefs = prefs.get();
  }
  EXPECT_EQ(am->bgClip, dr::SoundBank::Main().Get("music"));
  ASSERT_EQ(am->atkOreClip.size(), 1u);
  EXPECT_EQ(am->atkOreClip[0], dr::SoundBank::Main().Get("drill"));
  EXPECT_EQ(am->flyClip, dr::SoundBank::Main().Get("fly"));
  EXPECT_EQ(am->boomClip, dr::SoundBank::Main().Get("explosion"));
  EXPECT_EQ(am->coinClip, dr::SoundBank::Main().Get("coin"));
  EXPECT_TRUE(am->bgSource->isPlaying());
  EXPECT_GT(am->bgClip->length(), 3.f) << "a tune that loops, not a blip";
}

}  // namespace
