/*
 * Builds a table of named clips from JSON objects that map a sound's name to effect or music
 * parameters. Parse checks the fields, then takes the clip from the cache or synthesises it, and
 * Add merges the results while refusing a name used twice. LoadText and LoadFolder work on
 * separate maps and move them into the bank at the end, so an exception leaves the loaded sounds
 * as they were. Get serves clips by name and logs a missing name once until the next folder load.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/io/CacheFile.h"
#include "engine/io/FileSystem.h"

namespace dr {
namespace {

using nlohmann::json;

constexpr float kMaxClipSeconds = 120.f;

// Empty parts are left out. File "a.json", entry "hit" and field "duty" give: a.json: sound "hit",
// field "duty": and then the message.
std::string Describe(const std::string& file, const std::string& entry, const std::string& field,
                     const std::string& what) {
  std::string out = file;
  if (!entry.empty()) out += ": sound \"" + entry + "\"";
  if (!field.empty()) out += ", field \"" + field + "\"";
  return out + ": " + what;
}

// to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". The decimal
// point stops the trimming, which keeps the zeros of 20000; the bare point is then removed.
std::string Trimmed(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

/// Reads the fields of one JSON object, remembering which it read so the
/// rest can be refused as unknown (a misspelt field would otherwise be ignored).
class Fields {
 public:
  // Holds references to the file name, entry name and JSON object, so all three must outlive this
  // reader. Only the prefix is its own.
  Fields(const std::string& file, const std::string& entry, const json& object, std::string prefix)
      : file_(file), entry_(entry), object_(object), prefix_(std::move(prefix)) {
    if (!object_.is_object()) Fail("", "must be a JSON object");
  }

  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    // Prefix "voices[1]" and key "duty" name the field "voices[1].duty"; an empty key names the
    // prefix alone.
    std::string field = prefix_.empty() ? key : (key.empty() ? prefix_ : prefix_ + "." + key);
    throw SoundBankError(file_, entry_, field, what);
  }

  // Reads must go through here, because a key that is not recorded would later be refused as
  // unknown. Recording an absent key does no harm, as RejectUnknown walks only the keys the object
  // has.
  const json* Find(const std::string& key) {
    seen_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // Both limits are allowed values. A missing key returns the fallback without a range check.
  float Number(const std::string& key, float lo, float hi, float fallback) {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(key, "must be a number");
    // Compared as a double, before narrowing: 1.00000001 is refused for a limit of 1, though as a
    // float it would round to 1.
    double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
      Fail(key, "must be a number from " + Trimmed(lo) + " to " + Trimmed(hi));
    return static_cast<float>(d);
  }

  float Positive(const std::string& key, float hi, float fallback) {
    // Number lets 0 through, so it is refused below, along with a value so small that it becomes 0
    // as a float.
    float v = Number(key, 0.f, hi, fallback);
    if (v <= 0.f) Fail(key, "must be more than 0");
    return v;
  }

  int64_t Integer(const std::string& key, int64_t lo, int64_t hi, int64_t fallback) {
    const json* v = Find(key);
    if (!v) return fallback;
    // A number written as 3.0 is refused too, because the JSON library stores it as floating
    // point.
    if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi)
      Fail(key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v->get<int64_t>();
  }

  bool Bool(const std::string& key, bool fallback) {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "must be true or false");
    return v->get<bool>();
  }

  int SampleRate(int fallback) {
    const json* v = Find("sampleRate");
    if (!v) return fallback;
    if (!v->is_number_integer() ||
        (v->get<int64_t>() != AudioClip::kRateHigh && v->get<int64_t>() != AudioClip::kRateLow))
      Fail("sampleRate", "must be 44100 or 22050");
    return static_cast<int>(v->get<int64_t>());
  }

  // A value that is not a string and a name that matches nothing both reach the Fail at the end.
  // Names are case-sensitive. No return is needed after Fail, since it always throws.
  Waveform Wave(Waveform fallback) {
    static const std::pair<const char*, Waveform> kNames[] = {{"square", Waveform::Square},
                                                              {"saw", Waveform::Saw},
                                                              {"sine", Waveform::Sine},
                                                              {"noise", Waveform::Noise},
                                                              {"triangle", Waveform::Triangle}};
    const json* v = Find("waveform");
    if (!v) return fallback;
    if (v->is_string())
      for (auto& [name, wave] : kNames)
        if (v->get<std::string>() == name) return wave;
    Fail("waveform", "must be one of \"square\", \"saw\", \"sine\", \"noise\", \"triangle\"");
  }

  // Call this after the last read; a field not yet read would look unknown.
  void RejectUnknown() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!seen_.count(it.key())) Fail(it.key(), "is not a field of this kind of sound");
  }

 private:
  const std::string& file_;
  const std::string& entry_;
  const json& object_;
  std::string prefix_;
  std::set<std::string> seen_;
};

SfxParams ReadEffect(Fields& f) {
  // The defaults in SfxParams serve as the fallbacks, so a field left out keeps its default. The
  // checks across fields come last and therefore see written and default values together.
  SfxParams p;
  p.waveform = f.Wave(p.waveform);
  p.sampleRate = f.SampleRate(p.sampleRate);
  p.volume = f.Number("volume", 0, 1, p.volume);
  p.attack = f.Number("attack", 0, 10, p.attack);
  p.sustain = f.Number("sustain", 0, 30, p.sustain);
  p.punch = f.Number("punch", 0, 4, p.punch);
  p.decay = f.Number("decay", 0, 10, p.decay);
  p.frequency = f.Positive("frequency", 20000, p.frequency);
  p.minFrequency = f.Number("minFrequency", 0, 20000, p.minFrequency);
  p.slide = f.Number("slide", -20, 20, p.slide);
  p.deltaSlide = f.Number("deltaSlide", -100, 100, p.deltaSlide);
  p.duty = f.Number("duty", 0, 1, p.duty);
  p.dutySweep = f.Number("dutySweep", -10, 10, p.dutySweep);
  p.vibratoDepth = f.Number("vibratoDepth", 0, 1, p.vibratoDepth);
  p.vibratoSpeed = f.Number("vibratoSpeed", 0, 100, p.vibratoSpeed);
  p.arpeggioMultiplier = f.Positive("arpeggioMultiplier", 16, p.arpeggioMultiplier);
  p.arpeggioTime = f.Number("arpeggioTime", 0, 30, p.arpeggioTime);
  p.lowPass = f.Number("lowPass", 0, 22050, p.lowPass);
  p.highPass = f.Number("highPass", 0, 22050, p.highPass);
  p.loop = f.Bool("loop", p.loop);
  // Read as 64 bits, so the whole unsigned 32-bit range can be checked before the cast.
  p.seed = static_cast<uint32_t>(f.Integer("seed", 0, UINT32_MAX, p.seed));
  // Any one or two stages may be 0, but all three together would make a sound with no duration.
  if (p.attack + p.sustain + p.decay <= 0.f)
    f.Fail("sustain", "attack + sustain + decay must be more than 0 seconds");
  // A sample rate can not carry a pitch at or above half of itself. At 22050 Hz, 11025 is refused;
  // at 44100 Hz the field's own limit of 20000 is already lower.
  if (p.frequency >= p.sampleRate / 2.f)
    f.Fail("frequency",
           "must be below half the sample rate (" + std::to_string(p.sampleRate / 2) + ")");
  return p;
}

// Checks only that the notes are strings; ReadMusic has CheckMusic look at the tune afterwards.
// Unknown fields are left to the caller as well, which must call RejectUnknown on the same reader.
MusicVoice ReadVoice(Fields& f) {
  MusicVoice v;
  v.waveform = f.Wave(v.waveform);
  v.duty = f.Number("duty", 0, 1, v.duty);
  v.volume = f.Number("volume", 0, 1, v.volume);
  v.attack = f.Number("attack", 0, 2, v.attack);
  v.decay = f.Number("decay", 0, 10, v.decay);
  v.sustainLevel = f.Number("sustainLevel", 0, 1, v.sustainLevel);
  v.release = f.Number("release", 0, 2, v.release);
  v.lowPass = f.Number("lowPass", 0, 22050, v.lowPass);
  const json* notes = f.Find("notes");
  // Notes have no default, so a missing list is an error. Fail does not return, which makes the
  // pointer usable below.
  if (!notes || !notes->is_array()) f.Fail("notes", "must be a list of notes like \"C4\"");
  for (size_t i = 0; i < notes->size(); ++i) {
    if (!(*notes)[i].is_string())
      f.Fail("notes[" + std::to_string(i) + "]", "must be a text like \"C4\" or \"-\"");
    v.notes.push_back((*notes)[i].get<std::string>());
  }
  return v;
}

MusicParams ReadMusic(Fields& f, const std::string& file, const std::string& entry) {
  MusicParams p;
  p.sampleRate = f.SampleRate(p.sampleRate);
  p.tempo = f.Positive("tempo", 600, p.tempo);
  p.stepsPerBeat = static_cast<int>(f.Integer("stepsPerBeat", 1, 16, p.stepsPerBeat));
  p.volume = f.Number("volume", 0, 1, p.volume);
  const json* voices = f.Find("voices");
  if (!voices || !voices->is_array()) f.Fail("voices", "must be a list of voices");
  for (size_t i = 0; i < voices->size(); ++i) {
    // The prefix places errors inside the list: a bad third note of the first voice is reported as
    // "voices[0].notes[2]".
    Fields vf(file, entry, (*voices)[i], "voices[" + std::to_string(i) + "]");
    p.voices.push_back(ReadVoice(vf));
    vf.RejectUnknown();
  }
  // Splitting at the first ": " relies on CheckMusic wording a problem as the field, a colon and a
  // space, then the message.
  if (std::string problem = SoundSynth::CheckMusic(p); !problem.empty()) {
    auto colon = problem.find(": ");
    f.Fail(problem.substr(0, colon), problem.substr(colon + 2));
  }
  return p;
}

// The longest voice sets the length: voices of 16 and 12 steps, at 11025 samples per step and
// 44100 Hz, last 4 seconds. ParseNote's result is dereferenced unchecked, so call this only with
// notes known to parse; Parse does so after ReadMusic has run CheckMusic.
float MusicSeconds(const MusicParams& p) {
  size_t steps = 0;
  for (const MusicVoice& v : p.voices) {
    size_t n = 0;
    for (const std::string& text : v.notes) n += SoundSynth::ParseNote(text)->steps;
    steps = std::max(steps, n);
  }
  return static_cast<float>(static_cast<double>(steps) * SoundSynth::SamplesPerStep(p) /
                            p.sampleRate);
}

/// A cached clip is its sample rate (32 bits) and then its float samples.
std::optional<AudioClip> FromBlob(const std::string& name, std::string_view blob) {
  uint32_t rate = 0;
  // The size test has to come first, or the unsigned subtraction would wrap for a blob under 4
  // bytes. 12 bytes hold the rate and two samples; 13 are refused.
  if (blob.size() < sizeof rate || (blob.size() - sizeof rate) % sizeof(float) != 0)
    return std::nullopt;
  // Copied with memcpy because the blob's bytes need not be aligned for an integer or a float.
  std::memcpy(&rate, blob.data(), sizeof rate);
  // AudioClip asserts its rate, so a blob with another one must be turned away before the
  // constructor sees it.
  if (rate != AudioClip::kRateHigh && rate != AudioClip::kRateLow) return std::nullopt;
  std::vector<float> samples((blob.size() - sizeof rate) / sizeof(float));
  std::memcpy(samples.data(), blob.data() + sizeof rate, samples.size() * sizeof(float));
  return AudioClip(name, static_cast<int>(rate), std::move(samples));
}

// Rate and samples are stored as they lie in memory, in the machine's own byte order, and FromBlob
// reads them back the same way.
std::string ToBlob(const AudioClip& clip) {
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  std::string out(reinterpret_cast<const char*>(&rate), sizeof rate);
  out.append(reinterpret_cast<const char*>(clip.samples().data()),
             clip.samples().size() * sizeof(float));
  return out;
}

/// The clip from the cache, or made by `synthesise` (and put in the cache).
ClipPtr Cached(CacheFile* cache, const std::string& key, const std::string& name,
               const std::function<AudioClip()>& synthesise) {
  // A missing key and a blob that FromBlob refuses both fall through to synthesis, and the result
  // is put under the same key. Without a cache, the clip is synthesised on each call.
  if (cache) {
    if (auto blob = cache->Find(key))
      if (auto clip = FromBlob(name, *blob)) return std::make_shared<AudioClip>(std::move(*clip));
  }
  auto clip = std::make_shared<AudioClip>(synthesise());
  if (cache) cache->Put(key, ToBlob(*clip));
  return clip;
}

}  // namespace

SoundBankError::SoundBankError(std::string file, std::string entry, std::string field,
                               const std::string& what)
    : ContentError(file, entry, field, Describe(file, entry, field, what), Worded{}) {}

SoundBank& SoundBank::Main() {
  static SoundBank bank;
  return bank;
}

std::vector<SoundBank::Loaded> SoundBank::Parse(const std::string& file, const std::string& text,
                                                CacheFile* cache) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw SoundBankError(file, "", "", std::string("is not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) throw SoundBankError(file, "", "", "must be a JSON object of sounds");
  std::vector<Loaded> out;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& name = it.key();
    if (name.empty()) throw SoundBankError(file, name, "", "a sound needs a name");
    Fields f(file, name, it.value(), "");
    // A missing type, or one that is not a string, becomes an empty kind and ends in the last
    // branch's error. Reading it through Find also marks it as known.
    const json* type = f.Find("type");
    std::string kind = type && type->is_string() ? type->get<std::string>() : "";
    // The parameters as written name the clip in the cache: any change to
    // them is another clip.
    const std::string key = name + "\n" + it.value().dump();
    if (kind == "effect") {
      SfxParams p = ReadEffect(f);
      // Placed before the clip is made, so a misspelt field is reported without synthesising
      // anything.
      f.RejectUnknown();
      out.push_back(
          {name, Cached(cache, key, name, [&] { return SoundSynth::Synthesize(name, p); })});
    } else if (kind == "music") {
      MusicParams p = ReadMusic(f, file, name);
      f.RejectUnknown();
      // The length is worked out from the step counts alone, so an overlong tune is refused before
      // Compose has to produce its samples.
      if (MusicSeconds(p) > kMaxClipSeconds)
        f.Fail("voices", "the tune is longer than " + Trimmed(kMaxClipSeconds) + " seconds");
      out.push_back({name, Cached(cache, key, name, [&] { return SoundSynth::Compose(name, p); })});
    } else {
      f.Fail("type", "must be \"effect\" or \"music\"");
    }
  }
  return out;
}

// Writes straight into the maps it is given, so a name clash can leave them partly filled. Pass
// working copies, as both callers do, and not the bank's own members.
void SoundBank::Add(const std::string& file, std::vector<Loaded> loaded,
                    std::map<std::string, ClipPtr>& clips,
                    std::map<std::string, std::string>& sources) {
  for (Loaded& l : loaded) {
    if (auto it = sources.find(l.name); it != sources.end())
      throw SoundBankError(file, l.name, "", "the name is already used in " + it->second);
    sources[l.name] = file;
    clips[l.name] = std::move(l.clip);
  }
}

void SoundBank::LoadText(const std::string& file, const std::string& text) {
  // Work on copies so a failure leaves the bank as it was.
  auto clips = clips_;
  // Copying the sources as well means names from earlier loads still count: loading the same sound
  // twice is refused.
  auto sources = sources_;
  Add(file, Parse(file, text), clips, sources);
  clips_ = std::move(clips);
  sources_ = std::move(sources);
}

void SoundBank::LoadFolder(const std::string& folder, CacheFile* cache) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path().string());
  // With an error code, a folder that can not be opened yields an empty walk instead of an
  // exception. This test tells it apart from a folder without JSON files.
  if (ec) throw SoundBankError(folder, "", "", "can not read the folder: " + ec.message());
  // Directory order is unspecified; sorting makes the same file come first on each run, so a name
  // clash is reported the same way.
  std::sort(files.begin(), files.end());
  // Starts empty, unlike LoadText, so a folder load replaces whatever the bank held, clips from
  // LoadText included.
  std::map<std::string, ClipPtr> clips;
  std::map<std::string, std::string> sources;
  for (const std::string& file : files) {
    std::optional<std::string> text = FileSystem::ReadText(file);
    if (!text) throw SoundBankError(file, "", "", "can not be read");
    Add(file, Parse(file, *text, cache), clips, sources);
  }
  clips_ = std::move(clips);
  sources_ = std::move(sources);
  // The set of clips has changed, so a name still missing deserves a new warning.
  missingLogged_.clear();
  DR_LOG_INFO("Sounds: {} clips from {}", clips_.size(), folder);
}

ClipPtr SoundBank::Get(const std::string& name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // Indexing adds an unknown name as false, so the first miss logs and later ones stay quiet. The
  // caller gets a null clip, for which AudioSource::Play does nothing.
  if (!missingLogged_[name]) {
    missingLogged_[name] = true;
    DR_LOG_WARN("Sounds: no clip named \"{}\"", name);
  }
  return nullptr;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace dr
