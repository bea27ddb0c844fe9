#pragma once
/// The save store: the save folder "<private data folder>/JsonData1" and one
/// compact JSON file per save name ("/Json_" + name + ".json").
///
/// Failures are not swallowed: a file that cannot be written or a text that is
/// not a readable record throws, and the caller (usually a worker job run by
/// Loom) decides. A missing file is not a failure: Load gives nothing and logs
/// "文件不存在".
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonRecord.h"

/// A save file could not be written or read.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonUtil {
 public:
  static JsonUtil& instance();

  /// Unset until Init() runs.
  std::string persistentDataPath;

  /// Sets persistentDataPath from the platform's data folder (idempotent).
  /// A newly opened folder is swept of temporary files that writes of
  /// killed runs left (FileSystem::RemoveStaleTemporaries).
  void Init();
  std::string JsonPath(const std::string& pathName) const;
  /// Makes sure the save folder is a folder: something else in its place (a
  /// file named "JsonData1") is kept aside as "JsonData1.bad" first. False
  /// (logged) when the folder cannot be made.
  bool EnsureFolder();
  bool isFile(const std::string& pathName) const;

  /// Writes `text` as the whole content of the save file (atomically), then
  /// logs "保存成功". Throws SaveError when the file cannot be written.
  void SaveText(const std::string& pathName, const std::string& text);
  /// How many writes have failed in this run (any thread). The game tells
  /// the player when this grows: a failed save must not pass unnoticed.
  unsigned FailedSaves() const { return failedSaves_.load(); }

  template <dr::JsonRecord T>
  void Save(const std::string& pathName, const T& data) {
    SaveText(pathName, dr::ToJson(data));
  }

  /// The file's text, or nothing (and "文件不存在") when it does not exist.
  /// Throws SaveError when it exists but cannot be read.
  std::optional<std::string> LoadText(const std::string& pathName);

  /// The record in the file, or nothing when it does not exist. Throws
  /// dr::RecordError when the text is not a readable record.
  template <dr::JsonRecord T>
  std::optional<T> Load(const std::string& pathName) {
    std::optional<std::string> text = LoadText(pathName);
    if (!text) return std::nullopt;
    T record = dr::ParseRecordOrThrow<T>(*text);
    DR_LOG_INFO("加载成功");
    return record;
  }

  /// Renames an unreadable save file aside to "<file>.bad" so nothing later
  /// overwrites what a player might recover. Returns the new path ("" if the
  /// rename failed).
  std::string KeepAside(const std::string& pathName);
  /// The same for any path.
  static std::string KeepPathAside(const std::string& path);

 private:
  JsonUtil() = default;
  std::atomic<unsigned> failedSaves_{0};
};
