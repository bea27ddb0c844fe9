#pragma once
/// The game's clips, made at start-up from the parameter sets in
/// content/sounds/*.json (files read in name order).
///
/// Each file is one JSON object whose keys are clip names:
///   { "coin":  { "type": "effect", "waveform": "square", "frequency": 988, ... },
///     "music": { "type": "music", "tempo": 132, "voices": [ { "notes": ["C4", "-"] } ] } }
/// An "effect" takes the fields of SfxParams, a "music" those of MusicParams
/// (voices take those of MusicVoice); waveforms are "square", "saw", "sine",
/// "noise" and "triangle". Unknown fields, values out of range, bad notes and a
/// name used twice are errors: loading stops with a SoundBankError that names
/// the file, the entry and the field, and the bank keeps what it held before.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentError.h"

namespace dr {

class CacheFile;

/// A sound file that cannot be used; the entry is the sound's name.
class SoundBankError : public ContentError {
 public:
  SoundBankError(std::string file, std::string entry, std::string field, const std::string& what);
};

class SoundBank {
 public:
  /// The bank the game's scenes take their clips from.
  static SoundBank& Main();

  /// Reads every *.json in `folder` and synthesises its clips; replaces the
  /// bank's clips only if everything loads. Throws SoundBankError. With a
  /// `cache`, a clip whose name and parameters it holds is taken from there
  /// instead of being synthesised (every file is still read and checked),
  /// and the clips synthesised are put into it.
  void LoadFolder(const std::string& folder, CacheFile* cache = nullptr);
  /// The same for one file's text (`file` names it in errors); adds to the bank.
  void LoadText(const std::string& file, const std::string& text);

  /// The clip, or nullptr (logged once per name) if there is none.
  ClipPtr Get(const std::string& name) const;
  bool Has(const std::string& name) const { return clips_.count(name) > 0; }
  std::vector<std::string> Names() const;
  void Clear() {
    clips_.clear();
    sources_.clear();
  }

 private:
  struct Loaded {
    std::string name;
    ClipPtr clip;
  };
  static std::vector<Loaded> Parse(const std::string& file, const std::string& text,
                                   CacheFile* cache = nullptr);
  void Add(const std::string& file, std::vector<Loaded> loaded,
           std::map<std::string, ClipPtr>& clips, std::map<std::string, std::string>& sources);

  std::map<std::string, ClipPtr> clips_;
  std::map<std::string, std::string> sources_;  ///< clip name -> file it came from
  mutable std::map<std::string, bool> missingLogged_;
};

}  // namespace dr
