/*
 * Checks the sound synthesiser by measuring the samples it returns: peaks, steps between
 * neighbours, zero crossings and lengths. The first part covers single effects built from
 * SfxParams, the second note names and tunes built from MusicParams. Synthesis has to be
 * repeatable, so several tests compare sample lists for exact equality.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dr {
namespace {

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

/// The largest jump between neighbouring samples inside the clip.
float LargestStep(const std::vector<float>& s) {
  float step = 0;
  // Starting at 1 keeps s[i - 1] in range, and an empty or one-sample list gives 0.
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// Sets the waveform and the envelope and leaves the other fields at their defaults for the test to
// change.
SfxParams Effect(Waveform wave, float attack, float sustain, float decay) {
  SfxParams p;
  p.waveform = wave;
  p.attack = attack;
  p.sustain = sustain;
  p.decay = decay;
  return p;
}

TEST(SoundSynth, SameParametersGiveTheSameSamples) {
  SfxParams p = Effect(Waveform::Noise, 0.01f, 0.1f, 0.2f);
  p.slide = -2;
  p.vibratoDepth = 0.2f;
  p.vibratoSpeed = 9;
  p.lowPass = 3000;
  p.seed = 42;
  AudioClip a = SoundSynth::Synthesize("a", p), b = SoundSynth::Synthesize("b", p);
  EXPECT_EQ(a.samples(), b.samples());
  // Everything but the seed stays the same, so a difference can come only from the noise.
  p.seed = 43;
  EXPECT_NE(a.samples(), SoundSynth::Synthesize("c", p).samples()) << "the seed picks the noise";
}

TEST(SoundSynth, ClipLastsAttackPlusSustainPlusDecay) {
  struct Case {
    float attack, sustain, decay;
    int rate;
  };
  // A stage may last zero seconds as long as another one does not. The length may be off by one
  // sample: 0.05 + 0.2 + 0.3 s at 44100 Hz is 24255 samples.
  for (Case c : {Case{0, 0.1f, 0, 44100}, Case{0.05f, 0.2f, 0.3f, 44100},
                 Case{0.5f, 0, 0.25f, 22050}, Case{0, 0, 0.01f, 22050}}) {
    SfxParams p = Effect(Waveform::Square, c.attack, c.sustain, c.decay);
    p.sampleRate = c.rate;
    AudioClip clip = SoundSynth::Synthesize("x", p);
    SCOPED_TRACE(testing::Message() << c.attack << " + " << c.sustain << " + " << c.decay);
    EXPECT_EQ(clip.sampleRate(), c.rate);
    EXPECT_NEAR(clip.length(), c.attack + c.sustain + c.decay, 1.0 / c.rate);
  }
}

TEST(SoundSynth, EveryWaveformIsAudibleAndWithinRange) {
  for (Waveform wave :
       {Waveform::Square, Waveform::Saw, Waveform::Sine, Waveform::Noise, Waveform::Triangle}) {
    SfxParams p = Effect(wave, 0.01f, 0.2f, 0.1f);
    p.volume = 1;
    p.punch = 3;  // drives the level past 1: the output must still be clamped
    p.highPass = 50;
    AudioClip clip = SoundSynth::Synthesize("x", p);
    SCOPED_TRACE(static_cast<int>(wave));
    EXPECT_GT(Peak(clip), 0.3f);
    EXPECT_LE(Peak(clip), 1.f);
  }
}

TEST(SoundSynth, EnvelopeStartsAndEndsQuiet) {
  SfxParams p = Effect(Waveform::Square, 0.05f, 0.1f, 0.1f);
  p.volume = 1;
  AudioClip clip = SoundSynth::Synthesize("x", p);
  const auto& s = clip.samples();
  // The attack takes 0.05 s or 2205 samples, so on a straight rise sample 10 is at 10 / 2205,
  // about 0.005 of full level.
  EXPECT_LT(std::abs(s[10]), 0.01f) << "the attack rises from silence";
  // Sample 4410 is at 0.1 s, inside the sustain that runs from 0.05 to 0.15 s.
  EXPECT_GT(std::abs(s[static_cast<size_t>(0.1 * 44100)]), 0.9f) << "full level in the sustain";
  EXPECT_LT(std::abs(s.back()), 0.01f) << "the decay falls to silence";
}

TEST(SoundSynth, SlideAndArpeggioChangeThePitch) {
  // Counting upward zero crossings of a sine measures its frequency.
  auto crossings = [](const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    // Starts one past `from` because each test looks at a sample and the one before it.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return n;
  };
  SfxParams p = Effect(Waveform::Sine, 0, 1, 0);
  p.frequency = 400;
  p.arpeggioMultiplier = 2;
  p.arpeggioTime = 0.5f;
  // `auto` makes a list of its own, which is needed because the clip is a temporary that is gone
  // after this statement.
  auto s = SoundSynth::Synthesize("arp", p).samples();
  // Half a second at 400 Hz has 200 periods. The arpeggio then doubles the pitch, which gives 400
  // in the second half. The slack of 2 covers periods cut by the ends of the window.
  EXPECT_NEAR(crossings(s, 0, 22050), 200, 2);
  EXPECT_NEAR(crossings(s, 22050, 44100), 400, 2);

  p.arpeggioTime = 0;
  p.slide = 1;  // one octave per second: 400 Hz -> 800 Hz
  s = SoundSynth::Synthesize("slide", p).samples();
  // Compares the first and the last tenth of a second, where the rising pitch gives roughly 41 and
  // 77 crossings.
  EXPECT_LT(crossings(s, 0, 4410), crossings(s, 39690, 44100));
  p.minFrequency = 300;
  // At eight octaves per second the fall from 400 to 300 Hz takes about 0.05 s. The second half is
  // then steady at 300 Hz, which is 150 crossings in half a second.
  p.slide = -8;  // falls fast, but stops at the floor
  s = SoundSynth::Synthesize("floor", p).samples();
  EXPECT_NEAR(crossings(s, 22050, 44100), 150, 2);
}

TEST(SoundSynth, LoopingEffectRunsOnFromItsLastSampleIntoItsFirst) {
  SfxParams p = Effect(Waveform::Sine, 0, 0.4f, 0);
  p.frequency = 137;  // 54.8 periods: the plain clip ends mid-wave
  p.volume = 0.8f;
  AudioClip plain = SoundSynth::Synthesize("plain", p);
  p.loop = true;
  AudioClip looped = SoundSynth::Synthesize("loop", p);
  // Blending the loop point must not change the length.
  ASSERT_EQ(plain.sampleCount(), looped.sampleCount());
  auto jump = [](const AudioClip& c) { return std::abs(c.samples().front() - c.samples().back()); };
  // The largest step inside the clip is the yardstick: a loop point no bigger than that, with 1%
  // slack, sounds like any other step of the wave.
  float inner = LargestStep(looped.samples());
  EXPECT_GT(jump(plain), 2 * inner) << "without blending the loop point clicks";
  EXPECT_LE(jump(looped), inner * 1.01f);
}

TEST(SoundSynth, ParsesNoteNames) {
  struct Case {
    const char* text;
    int midi, steps;
  };
  // The number is 12 * (octave + 1) plus the semitone, so C4 is 60 and B8 is 119. A flat can cross
  // the octave, as Cb4 gives 59. A rest has -1, and a note without a count lasts one step.
  for (Case c : {Case{"A4", 69, 1}, Case{"C4", 60, 1}, Case{"c#5", 73, 1}, Case{"Bb2", 46, 1},
                 Case{"Cb4", 59, 1}, Case{"G#3:2", 56, 2}, Case{"-", -1, 1}, Case{"-:16", -1, 16},
                 Case{"C0", 12, 1}, Case{"B8:256", 119, 256}}) {
    auto note = SoundSynth::ParseNote(c.text);
    ASSERT_TRUE(note) << c.text;
    EXPECT_EQ(note->midi, c.midi) << c.text;
    EXPECT_EQ(note->steps, c.steps) << c.text;
  }
  // Besides malformed text this covers the limits: octave 9 is too high, and the step count must
  // lie from 1 to 256.
  for (const char* bad :
       {"", "H4", "C9", "C", "C#", "Cx4", "C4:", "C4:0", "C4:257", "C4:x", "--", "C4:2:3", "C44"})
    EXPECT_FALSE(SoundSynth::ParseNote(bad)) << '"' << bad << '"';
  // Twelve semitones lower is half the frequency, so 57 gives 220 Hz.
  EXPECT_NEAR(SoundSynth::MidiFrequency(69), 440.0, 1e-9);
  EXPECT_NEAR(SoundSynth::MidiFrequency(57), 220.0, 1e-9);
}

MusicParams Tune() {
  MusicParams m;
  m.tempo = 150;
  MusicVoice lead;
  lead.notes = {"C5", "E5", "G5:2", "-", "A4:3"};  // 8 steps
  MusicVoice bass;
  bass.waveform = Waveform::Triangle;
  bass.notes = {"C3:2", "G2:2"};  // 4 steps, played twice
  m.voices = {lead, bass};
  return m;
}

TEST(SoundSynth, TuneLastsItsLongestVoiceAndLoopsWithoutAClick) {
  MusicParams m = Tune();
  ASSERT_EQ(SoundSynth::CheckMusic(m), "");
  AudioClip clip = SoundSynth::Compose("tune", m);
  const int perStep = SoundSynth::SamplesPerStep(m);
  EXPECT_EQ(perStep, 2205);  // 22050 * 60 / (150 * 4)
  // The longest voice sets the length: 8 * 2205 = 17640 samples, or 0.8 s. The bass of 4 steps
  // fits in twice.
  EXPECT_EQ(clip.sampleCount(), 8u * perStep);
  EXPECT_GT(Peak(clip), 0.1f);
  EXPECT_LE(Peak(clip), 1.f);
  const auto& s = clip.samples();
  // Both ends are close to zero, so going from the last sample to the first makes no audible jump.
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  EXPECT_EQ(SoundSynth::Compose("again", m).samples(), s);
}

TEST(SoundSynth, ShorterVoiceRepeatsUnderTheLongest) {
  MusicParams m;
  MusicVoice riff;
  riff.notes = {"E3", "-", "G3:2"};  // 4 steps
  MusicVoice rests;
  // Twelve steps of rest add no sound but stretch the tune to three bars, which makes the 4-step
  // riff play three times.
  rests.notes = {"-:12"};
  m.voices = {riff, rests};
  AudioClip clip = SoundSynth::Compose("riff", m);
  const size_t bar = 4u * SoundSynth::SamplesPerStep(m);
  ASSERT_EQ(clip.sampleCount(), 3 * bar);
  const auto& s = clip.samples();
  // Checks every 97th sample of the bar against the same place in the two repeats.
  for (size_t i = 0; i < bar; i += 97) {
    EXPECT_FLOAT_EQ(s[i], s[i + bar]) << i;
    EXPECT_FLOAT_EQ(s[i], s[i + 2 * bar]) << i;
  }
}

TEST(SoundSynth, CheckMusicNamesTheFaultyField) {
  struct Case {
    std::vector<std::vector<std::string>> voices;
    std::string field;
  };
  // The faults are no voices at all, a voice without notes, a bad note name, and a voice of 3
  // steps that does not divide the longest of 4.
  for (const Case& c : {Case{{}, "voices"}, Case{{{"C4"}, {}}, "voices[1].notes"},
                        Case{{{"C4", "D4", "Q4"}}, "voices[0].notes[2]"},
                        Case{{{"C4:4"}, {"C4:3"}}, "voices[1].notes"}}) {
    MusicParams m;
    for (const auto& notes : c.voices) {
      MusicVoice v;
      v.notes = notes;
      m.voices.push_back(v);
    }
    std::string problem = SoundSynth::CheckMusic(m);
    // A problem text begins with the field and a colon, so cutting at the first colon leaves the
    // field alone.
    EXPECT_EQ(problem.substr(0, problem.find(':')), c.field) << problem;
  }
}

}  // namespace
}  // namespace dr
