#pragma once
/// Makes the game's sounds from numbers, so the repository holds no sound files.
///
/// Effects follow the classic chip-sound recipe: one oscillator (square with a
/// duty cycle, saw, sine, noise or triangle) whose pitch can slide, wobble
/// (vibrato) and jump once (arpeggio), through optional one-pole low- and
/// high-pass filters, shaped by an attack / sustain (+ punch) / decay envelope.
/// The clip lasts exactly attack + sustain + decay (to the nearest sample).
///
/// Music is a step sequencer: each voice plays a list of notes ("C4", "F#3:2",
/// "Bb2:4", "-" for a rest, ":N" for N steps); shorter voices repeat to fill the
/// longest, and every note starts and ends at zero level, so the clip loops
/// without a click.
///
/// Both are deterministic: the same parameters always give the same samples
/// (noise comes from a seeded generator, never from the shared Random).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dr {

enum class Waveform { Square, Saw, Sine, Noise, Triangle };

/// Parameters of one effect. Times in seconds, frequencies in Hz.
struct SfxParams {
  Waveform waveform = Waveform::Square;
  int sampleRate = AudioClip::kRateHigh;
  float volume = 0.5f;   ///< 0 ... 1, the level during the sustain without punch
  float attack = 0.f;    ///< rise from silence to full level
  float sustain = 0.1f;  ///< full level
  float punch = 0.f;     ///< extra level at the start of the sustain, fading over it
  float decay = 0.1f;    ///< fall to silence
  float frequency = 440.f;
  float minFrequency = 20.f;       ///< slides stop here (and at the Nyquist limit)
  float slide = 0.f;               ///< octaves per second
  float deltaSlide = 0.f;          ///< octaves per second, per second
  float duty = 0.5f;               ///< square wave: fraction of each period spent high
  float dutySweep = 0.f;           ///< change of duty per second
  float vibratoDepth = 0.f;        ///< fraction of the frequency
  float vibratoSpeed = 0.f;        ///< vibrato cycles per second
  float arpeggioMultiplier = 1.f;  ///< the pitch jumps by this factor ...
  float arpeggioTime = 0.f;        ///< ... this long after the start (0: never)
  float lowPass = 0.f;             ///< cutoff; 0: off
  float highPass = 0.f;            ///< cutoff; 0: off
  bool loop = false;               ///< blend the end into the start so the clip loops seamlessly
  uint32_t seed = 1;               ///< the noise generator's seed
};

/// One voice of a tune.
struct MusicVoice {
  Waveform waveform = Waveform::Square;
  float duty = 0.5f;
  float volume = 0.3f;
  float attack = 0.005f;      ///< per note
  float decay = 0.2f;         ///< per note: time constant of the fall to sustainLevel
  float sustainLevel = 0.6f;  ///< 0 ... 1
  float release = 0.03f;      ///< per note, taken from the note's own end
  float lowPass = 0.f;        ///< cutoff; 0: off
  std::vector<std::string> notes;
};

struct MusicParams {
  int sampleRate = AudioClip::kRateLow;
  float tempo = 120.f;   ///< beats per minute
  int stepsPerBeat = 4;  ///< a note without ":N" lasts one step
  float volume = 0.8f;   ///< master level
  std::vector<MusicVoice> voices;
};

/// A parsed note: `midi` is the MIDI key number (A4 = 69), -1 for a rest.
struct Note {
  int midi = -1;
  int steps = 1;
};

class SoundSynth {
 public:
  /// Renders an effect. Parameters out of range are clamped; the bank's loader
  /// is where bad content gets its error message.
  static AudioClip Synthesize(const std::string& name, const SfxParams& params);

  /// Renders a looping tune. Notes that do not parse are treated as rests and
  /// a voice whose length does not divide the longest is cut off at the end;
  /// check a tune with CheckMusic first to get an error instead.
  static AudioClip Compose(const std::string& name, const MusicParams& params);

  /// Empty if the tune is sound, else what is wrong with it, with the field's
  /// path ("voices[1].notes[4]") before a colon.
  static std::string CheckMusic(const MusicParams& params);

  /// "C4", "c#5", "Eb2", "A4:3", "-", "-:2". Octaves 0 ... 8; length 1 ... 256.
  static std::optional<Note> ParseNote(std::string_view text);
  static double MidiFrequency(int midi);
  /// Samples in one sequencer step (rounded so every step has the same count).
  static int SamplesPerStep(const MusicParams& params);
};

}  // namespace dr
