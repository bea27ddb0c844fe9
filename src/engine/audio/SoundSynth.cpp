/*
 * Renders effects and tunes into float samples, holding no state between calls. Synthesize clamps
 * its parameters, then takes each sample from pitch through oscillator and filters to envelope,
 * and blends the ends of a looping effect. Compose sizes one buffer by the longest voice, lets
 * RenderVoice add each voice into it, and applies the master level last. CheckMusic and Compose
 * read notes through the same ParseNote, so a note the first reports is one the second plays as a
 * rest.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace dr {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Noise holds each random value for 1/16 of a period, so its colour follows the pitch.
constexpr int kNoiseSegments = 16;

/// xorshift32: small, fast and the same on every platform.
class NoiseSource {
 public:
  // Xorshift can't leave a state of zero, so seed 0 is swapped for a non-zero constant.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
  }

 private:
  uint32_t state_;
};

/// One oscillator with a running phase in [0, 1).
class Oscillator {
 public:
  Oscillator(Waveform wave, uint32_t seed) : wave_(wave), noise_(seed), held_(noise_.Next()) {}

  // Only the phase restarts; the noise generator and its held value carry on.
  void Reset() { phase_ = 0; }

  // Returns the value at the current phase and advances afterwards, so the first sample after
  // Reset is the one at phase 0.
  float Step(double frequency, int sampleRate, float duty) {
    float value = Value(duty);
    double before = phase_;
    phase_ += frequency / sampleRate;
    phase_ -= std::floor(phase_);
    // Noise draws a new value on entering another sixteenth of the period. Once a single step
    // covers a sixteenth or more (1000 Hz at 16000 samples per second), it draws on every sample
    // without relying on that comparison.
    if (wave_ == Waveform::Noise &&
        (static_cast<int>(phase_ * kNoiseSegments) != static_cast<int>(before * kNoiseSegments) ||
         frequency / sampleRate * kNoiseSegments >= 1.0))
      held_ = noise_.Next();
    return value;
  }

 private:
  float Value(float duty) const {
    float p = static_cast<float>(phase_);
    switch (wave_) {
      case Waveform::Square:
        return p < duty ? 1.f : -1.f;
      case Waveform::Saw:
        return 2.f * p - 1.f;
      case Waveform::Sine:
        return static_cast<float>(std::sin(kTwoPi * phase_));
      case Waveform::Triangle:
        // Gives -1, 0, 1, 0 at p = 0, 0.25, 0.5, 0.75.
        return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
      case Waveform::Noise:
        return held_;
    }
    return 0.f;
  }

  Waveform wave_;
  double phase_ = 0;
  // Must stay declared before held_, whose initialiser draws from it.
  NoiseSource noise_;
  float held_;
};

/// One-pole low-pass; a high-pass is the input minus its low-passed self.
class OnePole {
 public:
  // A cutoff of 0 gives a_ = 1: Low would return its input and High would return silence, so
  // callers skip the filter then.
  OnePole(float cutoff, int sampleRate)
      : a_(cutoff > 0 ? static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / sampleRate)) : 1.f) {}
  float Low(float x) { return y_ += a_ * (x - y_); }
  // Moves the same y_ as Low, so one instance can serve only one of the two.
  float High(float x) { return x - Low(x); }

 private:
  float a_;
  float y_ = 0;
};

int ValidRate(int rate) { return rate == AudioClip::kRateLow ? rate : AudioClip::kRateHigh; }

// Strips the stages off t one by one; a stage of zero length is passed over before its division.
// With attack 0.1, sustain 0.2 and punch 0.5, t = 0.2 lies halfway through the sustain and gives
// 1.25. The decay is squared: halfway down, the level is 0.25.
float Envelope(const SfxParams& p, double t) {
  if (t < p.attack) return static_cast<float>(t / p.attack);
  t -= p.attack;
  if (t < p.sustain) return static_cast<float>(1.0 + p.punch * (1.0 - t / p.sustain));
  t -= p.sustain;
  if (p.decay <= 0) return 0.f;
  double rest = std::max(0.0, 1.0 - t / p.decay);
  return static_cast<float>(rest * rest);
}

double SfxFrequency(const SfxParams& p, double t, int sampleRate) {
  // Pitch offset after t seconds, the integral of a slide rate that itself changes: slide -1 alone
  // turns 440 Hz into 220 Hz after one second.
  double octaves = p.slide * t + 0.5 * p.deltaSlide * t * t;
  double f = p.frequency * std::exp2(octaves);
  double top = sampleRate * 0.5 - 1.0;
  f = std::clamp(f, static_cast<double>(std::max(1.f, p.minFrequency)), top);
  // Applied after the slide's limit, so a jump or vibrato may go below minFrequency: a floor of
  // 100 with multiplier 0.5 gives 50.
  if (p.arpeggioTime > 0 && t >= p.arpeggioTime) f *= p.arpeggioMultiplier;
  if (p.vibratoDepth > 0) f *= 1.0 + p.vibratoDepth * std::sin(kTwoPi * p.vibratoSpeed * t);
  return std::clamp(f, 1.0, top);
}

// Envelope and the clip length rely on times that aren't negative.
SfxParams Clamped(SfxParams p) {
  p.sampleRate = ValidRate(p.sampleRate);
  p.attack = std::max(0.f, p.attack);
  p.sustain = std::max(0.f, p.sustain);
  p.decay = std::max(0.f, p.decay);
  p.volume = std::clamp(p.volume, 0.f, 1.f);
  p.punch = std::max(0.f, p.punch);
  p.duty = std::clamp(p.duty, 0.f, 1.f);
  p.arpeggioMultiplier = std::max(0.01f, p.arpeggioMultiplier);
  return p;
}

/// Blends the `fade` samples rendered past the end into the start, so the
/// last sample runs straight on into the first.
void CrossfadeLoop(std::vector<float>& raw, size_t length) {
  size_t fade = raw.size() - length;
  for (size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the weight is 0, so the first sample becomes the one rendered just after the last
    // kept sample. A fade of 4 uses weights 0, 0.25, 0.5, 0.75.
    raw[i] = w * raw[i] + (1.f - w) * raw[length + i];
  }
  raw.resize(length);
}

int NoteIndex(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

std::optional<int> ParseCount(std::string_view digits) {
  // Three digits at most keep n from overflowing.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 256) return std::nullopt;
  return n;
}

// A note that fails to parse becomes a rest of one step, whatever length its text asked for.
std::vector<Note> ParsedNotes(const MusicVoice& voice) {
  std::vector<Note> notes;
  for (const std::string& text : voice.notes)
    notes.push_back(SoundSynth::ParseNote(text).value_or(Note{}));
  return notes;
}

int StepCount(const std::vector<Note>& notes) {
  int steps = 0;
  for (const Note& n : notes) steps += n.steps;
  return steps;
}

// Rise, fall and level multiply, so a note shorter than attack plus release still ends near zero
// but never reaches full level. With sustainLevel 0.6 and decay 0.2, the level part at t = 0.2 is
// 0.6 + 0.4 / e, about 0.75.
float NoteLevel(const MusicVoice& v, double t, double duration) {
  double rise = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
  double fall = v.release > 0 ? std::clamp((duration - t) / v.release, 0.0, 1.0) : 1.0;
  double level = v.decay > 0 ? v.sustainLevel + (1.0 - v.sustainLevel) * std::exp(-t / v.decay)
                             : v.sustainLevel;
  return static_cast<float>(rise * fall * level);
}

/// Adds one voice, repeated to fill `total` samples, into `mix`.
void RenderVoice(const MusicVoice& voice, int index, int sampleRate, int samplesPerStep,
                 std::vector<float>& mix) {
  std::vector<Note> notes = ParsedNotes(voice);
  // Without notes the loop below would never advance.
  if (StepCount(notes) == 0) return;
  // Each voice gets its own repeatable noise: index 0 seeds with 1, index 1 with 7920.
  Oscillator osc(voice.waveform, static_cast<uint32_t>(index) * 7919u + 1u);
  OnePole filter(voice.lowPass, sampleRate);
  float duty = std::clamp(voice.duty, 0.f, 1.f);
  size_t at = 0;
  while (at < mix.size()) {
    for (const Note& note : notes) {
      size_t count = static_cast<size_t>(note.steps) * samplesPerStep;
      double duration = static_cast<double>(count) / sampleRate;
      osc.Reset();  // every note starts its wave at the same point: repeats sound alike
      double f = note.midi >= 0 ? SoundSynth::MidiFrequency(note.midi) : 0.0;
      for (size_t i = 0; i < count && at < mix.size(); ++i, ++at) {
        float x = 0.f;
        if (note.midi >= 0) {
          double t = static_cast<double>(i) / sampleRate;
          x = osc.Step(f, sampleRate, duty) * NoteLevel(voice, t, duration);
        }
        // Rests are filtered too, so the previous note's tail fades through them.
        if (voice.lowPass > 0) x = filter.Low(x);
        mix[at] += x * voice.volume;
      }
      if (at >= mix.size()) return;
    }
  }
}

}  // namespace

AudioClip SoundSynth::Synthesize(const std::string& name, const SfxParams& params) {
  const SfxParams p = Clamped(params);
  const int rate = p.sampleRate;
  // At least one sample, since the loop below takes i % length.
  const size_t length = std::max<size_t>(
      1, static_cast<size_t>(std::lround((p.attack + p.sustain + p.decay) * rate)));
  // A clip under four samples gets no fade.
  const size_t fade = p.loop ? std::min<size_t>(length / 4, rate / 20) : 0;

  Oscillator osc(p.waveform, p.seed);
  OnePole low(p.lowPass, rate), high(p.highPass, rate);
  std::vector<float> out(length + fade);
  for (size_t i = 0; i < out.size(); ++i) {
    // Pitch and duty use this running time, so the wave continues through the seam while the
    // envelope wraps.
    double t = static_cast<double>(i) / rate;
    // Past the end (loop blend only) the envelope repeats from the start.
    double envT = static_cast<double>(i % length) / rate;
    // A sweep can leave 0 to 1; these limits keep the square wave from sticking at one level.
    float duty = std::clamp(p.duty + p.dutySweep * static_cast<float>(t), 0.02f, 0.98f);
    float x = osc.Step(SfxFrequency(p, t, rate), rate, duty);
    if (p.lowPass > 0) x = low.Low(x);
    if (p.highPass > 0) x = high.High(x);
    // Punch can exceed full scale: volume 0.8 with punch 0.5 peaks at 1.2 and is cut to 1.
    out[i] = std::clamp(x * Envelope(p, envT) * p.volume, -1.f, 1.f);
  }
  if (fade > 0) CrossfadeLoop(out, length);
  return AudioClip(name, rate, std::move(out));
}

int SoundSynth::SamplesPerStep(const MusicParams& params) {
  double tempo = std::max(1.f, params.tempo);
  int steps = std::max(1, params.stepsPerBeat);
  // Tempo 120 with 4 steps per beat makes a step an eighth of a second.
  return std::max(
      1, static_cast<int>(std::lround(ValidRate(params.sampleRate) * 60.0 / (tempo * steps))));
}

AudioClip SoundSynth::Compose(const std::string& name, const MusicParams& params) {
  const int rate = ValidRate(params.sampleRate);
  const int perStep = SamplesPerStep(params);
  int steps = 0;
  for (const MusicVoice& v : params.voices) steps = std::max(steps, StepCount(ParsedNotes(v)));
  // With no voices the clip is one step of silence.
  std::vector<float> mix(static_cast<size_t>(std::max(steps, 1)) * perStep, 0.f);
  for (size_t i = 0; i < params.voices.size(); ++i)
    RenderVoice(params.voices[i], static_cast<int>(i), rate, perStep, mix);
  const float master = std::clamp(params.volume, 0.f, 1.f);
  // The master level comes before the cut: a sum of 1.2 at 0.8 survives as 0.96.
  for (float& s : mix) s = std::clamp(s * master, -1.f, 1.f);
  return AudioClip(name, rate, std::move(mix));
}

std::string SoundSynth::CheckMusic(const MusicParams& params) {
  if (params.voices.empty()) return "voices: a tune needs at least one voice";
  std::vector<int> lengths;
  for (size_t v = 0; v < params.voices.size(); ++v) {
    const MusicVoice& voice = params.voices[v];
    std::string path = "voices[" + std::to_string(v) + "]";
    if (voice.notes.empty()) return path + ".notes: a voice needs at least one note";
    int steps = 0;
    for (size_t n = 0; n < voice.notes.size(); ++n) {
      auto note = ParseNote(voice.notes[n]);
      if (!note)
        return path + ".notes[" + std::to_string(n) + "]: \"" + voice.notes[n] +
               "\" is not a note (like \"C4\", \"F#3:2\", \"Bb2\" or \"-\" for a rest)";
      steps += note->steps;
    }
    lengths.push_back(steps);
  }
  // The returns above guarantee at least one length and none of zero. Against 16 steps a voice of
  // 8 passes, while one of 6 is reported.
  int longest = *std::max_element(lengths.begin(), lengths.end());
  for (size_t v = 0; v < lengths.size(); ++v)
    if (longest % lengths[v] != 0)
      return "voices[" + std::to_string(v) + "].notes: " + std::to_string(lengths[v]) +
             " steps do not fit a whole number of times into the tune's " +
             std::to_string(longest) + " steps";
  return {};
}

std::optional<Note> SoundSynth::ParseNote(std::string_view text) {
  Note note;
  // The length comes off first, so rests can carry one too.
  if (auto colon = text.find(':'); colon != std::string_view::npos) {
    auto count = ParseCount(text.substr(colon + 1));
    if (!count) return std::nullopt;
    note.steps = *count;
    text = text.substr(0, colon);
  }
  if (text == "-") return note;
  if (text.size() < 2 || text.size() > 3) return std::nullopt;
  int semitone = NoteIndex(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  if (semitone < 0) return std::nullopt;
  size_t at = 1;
  if (text.size() == 3) {
    if (text[1] == '#')
      semitone += 1;
    else if (text[1] == 'b')
      semitone -= 1;
    else
      return std::nullopt;
    at = 2;
  }
  char octave = text[at];
  if (octave < '0' || octave > '8') return std::nullopt;
  // "F#3" gives 12 * 4 + 6 = 54; "Cb4" gives 59, the same key as "B3".
  note.midi = 12 * (octave - '0' + 1) + semitone;
  return note;
}

// Twelve keys double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double SoundSynth::MidiFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

}  // namespace dr
