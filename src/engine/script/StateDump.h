#pragma once
/// The JSON object that the script's `dump FILE` writes: a registry of keys,
/// each filled by a provider when the dump is taken. The platform provides
///   scene    name of the active scene
///   time     scaled game time in seconds
///   tips     texts of the tips on screen, oldest first   (the game's messages)
///   dialogs  texts of the open dialogs                    (the game's messages)
///   buttons  names of the shown, interactable buttons, topmost first
///   labels   label object name -> text, for every shown label
/// and the game adds its own keys with AddProvider. Keys keep the order in
/// which they were first added; replacing a provider keeps its key's place.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dr {

class StateDump {
 public:
  using Provider = std::function<nlohmann::ordered_json()>;

  /// Adds `key`, or replaces its provider if it exists.
  static void AddProvider(const std::string& key, Provider provider);
  /// Removes a game key; a platform key falls back to its default.
  static void RemoveProvider(const std::string& key);
  static bool HasProvider(const std::string& key);
  /// Back to the platform keys only (tests).
  static void ResetProviders();

  /// Marks a field ("saves.lastMs": a key, then keys inside its object) as
  /// a measure of the machine (wall-clock time), which a replay cannot
  /// reproduce: recordings leave it out of the state they compare.
  static void AddMeasured(const std::string& path);

  /// Calls every provider now.
  static nlohmann::ordered_json Build();
  /// Build() without the measured fields: the state a replay must reach.
  static nlohmann::ordered_json BuildState();
  /// Writes Build() to `path` (pretty-printed, atomically). False on failure (logged).
  static bool Write(const std::string& path);
};

}  // namespace dr
