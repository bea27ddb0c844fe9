/*
 * Plays synthesised clips through the SDL mixer backend, on the dummy audio driver unless the
 * environment already names another, so no sound hardware is needed. The fixture opens a new
 * backend for each of its tests, which drive voices by id and read back the state, position and
 * byte counts the mixer reports. Playback moves on in real time on the mixer's thread, so progress
 * is polled through WaitFor and not checked once. If no device opens, the fixture's tests are
 * skipped, while the Create test expects a backend even then.
 */
#include "engine/sdl/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/SoundSynth.h"

namespace dr {
namespace {

using namespace std::chrono_literals;

/// Waits (at most `limit`) until `done` holds; the mixer runs on its own thread.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit = 3000ms) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class SdlMixerBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a plain run gets it too
    std::string error;
    mixer = SdlMixerBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
  }

  static ClipPtr Tone(float seconds, int rate) {
    SfxParams p;
    p.sampleRate = rate;
    p.sustain = seconds;
    p.decay = 0;
    return std::make_shared<AudioClip>(SoundSynth::Synthesize("tone", p));
  }

  std::unique_ptr<SdlMixerBackend> mixer;
};

TEST_F(SdlMixerBackendTest, PlaysPausesAndEndsAClip) {
  EXPECT_GT(mixer->DeviceRate(), 0);
  VoiceId voice = mixer->CreateVoice();
  // Long enough that a loaded machine's late wake-ups cannot end it before
  // the pause below; the wait for its end allows for the whole of it.
  mixer->Play(voice, Tone(2.f, AudioClip::kRateLow), false, 0.5f, 0);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_FLOAT_EQ(mixer->Volume(voice), 0.5f);
  // The position must have left 0 first; otherwise the pause check below would hold even for a
  // voice that never moved.
  ASSERT_TRUE(WaitFor([&] { return mixer->Position(voice) > 0.f; }));

  mixer->Pause(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_TRUE(mixer->IsPaused(voice));
  float held = mixer->Position(voice);
  std::this_thread::sleep_for(30ms);
  EXPECT_FLOAT_EQ(mixer->Position(voice), held);

  mixer->Resume(voice);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_TRUE(WaitFor(
      [&] {
        mixer->Update(0);
        return !mixer->IsPlaying(voice);
      },
      10000ms))
      << "a non-looping clip ends";
  EXPECT_EQ(mixer->Position(voice), 0.f);
  mixer->ReleaseVoice(voice);
}

TEST_F(SdlMixerBackendTest, LoopsSeeksAndOverlapsOneShots) {
  ClipPtr loop = Tone(0.5f, AudioClip::kRateHigh);
  VoiceId voice = mixer->CreateVoice();
  // Half a second of device sound in bytes: frames, times channels, times 2 bytes a sample. At
  // 48000 Hz stereo that is 24000 * 2 * 2 = 96000.
  const size_t wholeClip =
      static_cast<size_t>(mixer->DeviceRate()) / 2 * mixer->DeviceChannels() * 2;
  mixer->Play(voice, loop, true, 1, 0.25f);
  EXPECT_GE(mixer->Position(voice), 0.25f);
  EXPECT_NEAR(mixer->ChannelBytes(voice), wholeClip, 64) << "the loop keeps the whole clip";
  mixer->SetLoop(voice, false);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  // The voice started at 0.25 s of 0.5, so about half is left; three quarters leaves a margin.
  EXPECT_LT(mixer->ChannelBytes(voice), wholeClip * 3 / 4) << "a one-off plays only the rest";
  mixer->SetLoop(voice, true);
  EXPECT_NEAR(mixer->ChannelBytes(voice), wholeClip, 64);

  ClipPtr coin = Tone(1.f, AudioClip::kRateLow);
  // More one-shots than the mixer's first channels: the channel count grows.
  for (int i = 0; i < 20; ++i) EXPECT_NE(mixer->PlayOneShot(coin, 0.3f), kNoVoice);
  EXPECT_EQ(mixer->PlayingVoiceCount(), 21);
  // The twenty one-shots share one cached coin, which makes two clips with the loop.
  EXPECT_EQ(mixer->CachedClipCount(), 2u);
  mixer->Stop(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_EQ(mixer->PlayingVoiceCount(), 20);
}

TEST(SdlMixerBackendCreate, GivesAWorkingBackendEitherWay) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<AudioBackend> backend = SdlMixerBackend::Create();
  ASSERT_TRUE(backend);
  VoiceId v = backend->CreateVoice();
  SfxParams p;
  // Looping keeps the voice playing however late the next check runs.
  backend->Play(v, std::make_shared<AudioClip>(SoundSynth::Synthesize("beep", p)), true, 1, 0);
  EXPECT_TRUE(backend->IsPlaying(v));
  backend.reset();  // closes the device
}

}  // namespace
}  // namespace dr
