#include "engine/io/Preferences.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonText.h"

namespace dr {
namespace {

// The file's values, or nullopt with the reason if it is not an object of ints.
std::optional<std::map<std::string, int>> ParseValues(const std::string& text,
                                                      std::string& reason) {
  // The false argument makes malformed text come back as a discarded value instead of an
  // exception.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    reason = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, int> values;
  for (const auto& [key, value] : json.items()) {
    // is_number_integer is also true for unsigned values, so those are range-checked as uint64:
    // 18446744073709551615 read as int64 would turn into -1 and pass. 2.0 is parsed as a float and
    // refused.
    bool isInt = value.is_number_integer() &&
                 (value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                             : std::in_range<int>(value.get<std::int64_t>()));
    if (!isInt) {
      reason = "value of " + key + " is not an int";
      return std::nullopt;
    }
    values[key] = value.get<int>();
  }
  return values;
}

}  // namespace

Preferences::Preferences() : Preferences(FileSystem::DataFolder() + "/prefs.json") {}

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

Preferences& Preferences::Main() {
  static std::unique_ptr<Preferences> store;
  // A store left for another data folder stays alive: a save on a worker may still use it.
  static std::vector<std::unique_ptr<Preferences>> left;
  static std::mutex made;
  std::lock_guard lock(made);
  const std::string path = FileSystem::DataFolder() + "/prefs.json";
  if (!store || store->Path() != path) {
    if (store) left.push_back(std::move(store));
    store = std::make_unique<Preferences>(path);
    store->Load();  // a broken file is logged and set aside; the store starts empty
  }
  return *store;
}

bool Preferences::Load() {
  std::map<std::string, int> loaded;
  bool ok = true;
  if (FileSystem::Exists(path_)) {
    auto text = FileSystem::ReadText(path_);
    std::string reason = "cannot be read";
    auto values = text ? ParseValues(*text, reason) : std::nullopt;
    if (values) {
      loaded = std::move(*values);
    } else {
      ok = false;
      std::string aside = path_ + ".bad";
      for (int n = 1; FileSystem::Exists(aside); ++n) aside = path_ + ".bad" + std::to_string(n);
      DR_LOG_ERROR("preferences file {} is broken ({}); starting empty, old file kept as {}", path_,
                   reason, aside);
      FileSystem::Rename(path_, aside);
    }
  }
  std::lock_guard lock(mutex_);
  values_ = std::move(loaded);
  return ok;
}

bool Preferences::Save() const {
  // One write at a time, each with the values as they are when it starts:
  // of two saves from two threads the later one writes last and has all.
  std::lock_guard writing(saveMutex_);
  std::string text = "{";
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : values_) {
      if (text.size() > 1) text += ',';
      json_text::AppendString(text, key);
      text += ':';
      json_text::AppendInt(text, value);
    }
  }
  text += '}';
  const std::string folder = std::filesystem::path(path_).parent_path().string();
  if (!folder.empty() && !FileSystem::CreateDirectories(folder)) return false;
  return FileSystem::WriteTextAtomic(path_, text);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}

bool Preferences::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}

void Preferences::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

}  // namespace dr
