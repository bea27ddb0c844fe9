/*
 * Plays clips through AudioSource on a silent backend and checks position, playing state, volume
 * and voice counts. Time passes through Engine frames of a fixed length, so each expected position
 * is a sum of frame times. The fixture resets the engine, installs the backend and creates one
 * source before each test. A test then gives the source a clip, drives it, runs frames and reads
 * the result from the source or from the backend's voices.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace dr {
namespace {

// A tenth of a second per frame, so three frames put a playing clip at 0.3 s.
constexpr double kDt = 0.1;

/// A clip of `seconds` of quiet samples (the silent backend only needs its length).
ClipPtr Clip(double seconds) {
  // The cast drops the fraction: 0.25 s is 5512.5 samples and becomes 5512, a clip slightly
  // shorter than asked. The 22050 has to match kRateLow, or the clip lengths would be off.
  return std::make_shared<AudioClip>(
      "clip", AudioClip::kRateLow, std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f));
}

class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    auto silent = std::make_unique<SilentAudioBackend>();
    // The raw pointer is taken before the move. Audio owns the backend from then on, so this
    // pointer is good only until another backend is set.
    backend = silent.get();
    Audio::SetBackend(std::move(silent));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(kDt);
  }

  SilentAudioBackend* backend = nullptr;
  AudioSource* source = nullptr;
};

// Three frames give 0.3 s, four paused frames add nothing, and two more after UnPause give 0.5 s.
TEST_F(AudioSourceTest, PositionFollowsFramesAndPauseHoldsIt) {
  source->SetClip(Clip(2.0));
  EXPECT_FLOAT_EQ(source->ClipLength(), 2.f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  EXPECT_NEAR(source->time(), 0.3, 1e-5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(4);
  EXPECT_NEAR(source->time(), 0.3, 1e-5);
  source->UnPause();
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-5);
  source->Play();  // restarts
  EXPECT_NEAR(source->time(), 0.0, 1e-6);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, AudioFollowsUnscaledTime) {
  source->SetClip(Clip(2.0));
  source->Play();
  // At scale 0 two frames must still add 0.2 s, so the position cannot come from scaled time.
  Time::SetTimeScale(0);
  Frames(2);
  Time::SetTimeScale(1);
  EXPECT_NEAR(source->time(), 0.2, 1e-5) << "the music goes on while the game is paused";
}

TEST_F(AudioSourceTest, LoopWrapsAndAOneOffEnds) {
  source->SetClip(Clip(0.25));
  source->SetLoop(true);
  source->Play();
  Frames(3);  // 0.3 s into a 0.25 s loop
  EXPECT_TRUE(source->isPlaying());
  // The 5512-sample clip lasts 0.249977 s, so the wrapped position is about 0.050023. That is why
  // the tolerance here is 1e-4 and not 1e-5.
  EXPECT_NEAR(source->time(), 0.05, 1e-4);

  source->SetLoop(false);
  // Play starts again from 0. Two frames reach 0.2 s, still inside the clip, and the third passes
  // its end, which stops the source and rewinds it.
  source->Play();
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, CallingPlayOnlyWhenSilentNeverRestartsTheNoise) {
  // The drilling and flight noises are asked for every step; a stop rewinds them.
  source->SetClip(Clip(1.0));
  source->SetLoop(true);
  // The guard matters because Play restarts a playing source. Without it each pass would go back
  // to 0 and the loop below would end at 0.1 s instead of 0.5 s.
  auto keepPlaying = [&] {
    if (!source->isPlaying()) source->Play();
  };
  for (int i = 0; i < 5; ++i) {
    keepPlaying();
    Frames(1);
  }
  EXPECT_NEAR(source->time(), 0.5, 1e-5);
  source->SetTime(0);
  // A paused source reports that it is not playing, so keepPlaying calls Play again and the sound
  // begins at 0.
  source->Pause();
  Frames(2);
  keepPlaying();
  EXPECT_NEAR(source->time(), 0.0, 1e-6);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeSeeksOrSetsTheNextStart) {
  source->SetClip(Clip(1.0));
  // On a stopped source SetTime keeps the position for the next Play: 0.4 s plus one frame gives
  // 0.5 s. Later, while playing, the same call seeks at once.
  source->SetTime(0.4f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4, 1e-6);
  source->Play();
  Frames(1);
  EXPECT_NEAR(source->time(), 0.5, 1e-5);
  source->SetTime(0.8f);
  Frames(1);
  EXPECT_NEAR(source->time(), 0.9, 1e-5);
  source->SetTime(5.f);  // past the end of a non-looping clip
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheVoiceWhilePlayingOn) {
  source->SetClip(Clip(1.0));
  source->SetVolume(0.1f);
  source->Play();
  ASSERT_EQ(backend->PlayingVoiceCount(), 1);
  // The source does not hand out its voice id here, so this looks through ids 1 to 99 for the
  // playing one. It gives a clear answer only while a single voice plays, which the ASSERT above
  // makes sure of. The -1 matches no volume expected below.
  auto voiceVolume = [&] {
    for (VoiceId v = 1; v < 100; ++v)
      if (backend->IsPlaying(v)) return backend->Volume(v);
    return -1.f;
  };
  EXPECT_FLOAT_EQ(voiceVolume(), 0.1f);
  source->SetVolume(0);
  EXPECT_TRUE(source->isPlaying()) << "muting through the volume keeps the sound going";
  EXPECT_FLOAT_EQ(voiceVolume(), 0.f);
  // Volume is clamped to 1, and the muted voice drops to 0 without losing that value, so unmuting
  // brings back 1.
  source->SetVolume(3);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(voiceVolume(), 0.f);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(voiceVolume(), 1.f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  ClipPtr coin = Clip(0.25);
  source->SetClip(Clip(5.0));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(coin, 0.5f);
  Frames(1);
  source->PlayOneShot(coin);
  EXPECT_EQ(source->OneShotsPlaying(), 2);
  // Two coins and the source's own looping clip make three voices.
  EXPECT_EQ(backend->PlayingVoiceCount(), 3);
  EXPECT_NEAR(source->time(), 0.1, 1e-5) << "one-shots leave the source's own clip alone";
  // The coins started 0.1 s apart, so with 0.25 s each they end on different frames.
  Frames(2);  // the first coin has run 0.3 s, the second 0.2 s
  EXPECT_EQ(source->OneShotsPlaying(), 1);
  Frames(1);
  EXPECT_EQ(source->OneShotsPlaying(), 0);
  EXPECT_EQ(backend->VoiceCount(), 1u) << "finished one-shots free their voices";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndEverySound) {
  ClipPtr clip = Clip(5.0);
  source->SetClip(clip);
  source->Play();
  source->PlayOneShot(clip);
  // Stop ends the one-shots as well as the source's own clip.
  source->Stop();
  EXPECT_EQ(backend->PlayingVoiceCount(), 0);

  source->Play();
  source->PlayOneShot(clip);
  source->gameObject()->SetActive(false);
  EXPECT_EQ(backend->PlayingVoiceCount(), 0);
  Log::StartCapture();
  source->Play();
  Log::StopCapture();
  EXPECT_FALSE(source->isPlaying()) << "an inactive source does not play";

  source->gameObject()->SetActive(true);
  source->playOnAwake = false;
  source->Play();
  source->PlayOneShot(clip);
  Object::Destroy(source->gameObject());
  // Destroy takes effect at the end of the frame, so one frame has to run before the voices are
  // gone.
  Frames(1);
  EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
  GameObject* speaker = GameObject::Create("Jukebox");
  // The object is made inactive before the component is added, which leaves time to set the clip
  // before the source first becomes active.
  speaker->SetActive(false);
  auto* jukebox = speaker->AddComponent<AudioSource>();
  jukebox->SetClip(Clip(1.0));
  EXPECT_FALSE(jukebox->isPlaying());
  speaker->SetActive(true);
  EXPECT_TRUE(jukebox->isPlaying());
  source->SetClip(Clip(1.0));
  EXPECT_FALSE(source->isPlaying()) << "setting a clip alone plays nothing";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
  source->SetClip(Clip(1.0));
  source->Play();
  ClipPtr same = source->clip();
  source->SetClip(same);
  EXPECT_TRUE(source->isPlaying());
  // This clip has the same content as the old one but is another object. Clips are told apart by
  // pointer, so setting it stops the source, while setting the same pointer again does not.
  source->SetClip(Clip(1.0));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NewBackendLeavesSourcesStoppedButUsable) {
  source->SetClip(Clip(1.0));
  source->Play();
  // This gives up the fixture's backend, so `backend` must not be used below. With null passed in,
  // Audio still offers a working backend, reached through Audio::Backend().
  Audio::SetBackend(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Audio::Backend().PlayingVoiceCount(), 1);
}

}  // namespace
}  // namespace dr
