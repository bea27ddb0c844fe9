#pragma once
/// A small key-value store of int settings ("playAudio"), kept in one JSON
/// file. Changes stay in memory until Save(). Safe to use from any thread.
#include <map>
#include <mutex>
#include <string>

namespace dr {

class Preferences {
 public:
  /// The store for "prefs.json" in the data folder.
  Preferences();
  /// The store for the file at `path`.
  explicit Preferences(std::string path);

  /// Replaces the values with the file's. A missing file gives an empty store.
  /// A broken file (no JSON object of integers) is logged and moved aside
  /// to PATH + ".bad" (".bad1", ".bad2", … when that exists, as the save
  /// files are), so nothing of it is lost, and the store starts empty; false
  /// is returned then.
  bool Load();
  /// Writes every value to the file (atomically, creating its folder);
  /// false if that failed.
  bool Save() const;

  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::string& Path() const { return path_; }

  /// The game's one store, "prefs.json" in the current data folder, loaded on
  /// first use (and again when the data folder changed; the store before
  /// stays alive, for a save on a worker that may still use it). Every setting lives
  /// in it, so no two stores of one file overwrite each other's keys.
  static Preferences& Main();

 private:
  std::string path_;
  mutable std::mutex mutex_;
  mutable std::mutex saveMutex_;  ///< held over a whole Save
  std::map<std::string, int> values_;
};

}  // namespace dr
