#include "common/JsonUtil.h"

JsonUtil& JsonUtil::instance() {
  static JsonUtil store;
  return store;
}

void JsonUtil::Init() {
  // Called again by several scenes while a worker may be reading the path:
  // write it only when it really changes (a new data folder).
  std::string path = dr::FileSystem::DataFolder() + "/JsonData1";
  if (path == persistentDataPath) return;
  persistentDataPath = std::move(path);
  // Opening a save folder sweeps up what writes of killed runs left behind.
  if (int n = dr::FileSystem::RemoveStaleTemporaries(persistentDataPath))
    DR_LOG_INFO("removed {} temporary files left by an earlier run", n);
}

std::string JsonUtil::JsonPath(const std::string& pathName) const {
  return persistentDataPath + "/Json_" + pathName + ".json";
}

bool JsonUtil::isFile(const std::string& pathName) const {
  return dr::FileSystem::IsFile(JsonPath(pathName));
}

void JsonUtil::SaveText(const std::string& pathName, const std::string& text) {
  const std::string path = JsonPath(pathName);
  if (!dr::FileSystem::WriteTextAtomic(path, text)) {
    failedSaves_.fetch_add(1);
    throw SaveError("cannot write " + path);
  }
  DR_LOG_INFO("保存成功");
}

std::optional<std::string> JsonUtil::LoadText(const std::string& pathName) {
  const std::string path = JsonPath(pathName);
  if (!dr::FileSystem::IsFile(path)) {
    DR_LOG_INFO("文件不存在");
    return std::nullopt;
  }
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw SaveError("cannot read " + path);
  return text;
}

bool JsonUtil::EnsureFolder() {
  Init();
  const std::string& folder = persistentDataPath;
  if (dr::FileSystem::IsDirectory(folder)) return true;
  if (dr::FileSystem::Occupied(folder) && KeepPathAside(folder).empty()) return false;
  if (dr::FileSystem::CreateDirectories(folder)) return true;
  DR_LOG_ERROR("cannot create the save folder {}", folder);
  return false;
}

std::string JsonUtil::KeepAside(const std::string& pathName) {
  return KeepPathAside(JsonPath(pathName));
}

std::string JsonUtil::KeepPathAside(const std::string& path) {
  // Never replace an older copy: each unreadable file gets its own name.
  std::string aside = path + ".bad";
  for (int n = 1; dr::FileSystem::Occupied(aside); ++n) aside = path + ".bad" + std::to_string(n);
  if (!dr::FileSystem::Rename(path, aside)) {
    DR_LOG_ERROR("could not keep the unreadable save {} aside", path);
    return "";
  }
  DR_LOG_WARN("unreadable save kept aside as {}", aside);
  return aside;
}
