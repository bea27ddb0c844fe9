#include "data/PlayerRecordFile.h"

#include <exception>

#include "common/JsonUtil.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace {

/// Load's steps; `keepAside` false only reads.
PlayerRecordLoad Read(const std::string& name, bool keepAside) {
  JsonUtil& store = JsonUtil::instance();
  const std::string backup = PlayerRecordFile::BackupName(name);
  PlayerRecordLoad result;
  const std::string path = store.JsonPath(name);
  if (!dr::FileSystem::IsFile(path)) {
    if (dr::FileSystem::Occupied(path)) {
      // A folder, a FIFO or a link to nowhere where the record belongs: it is
      // never opened (a FIFO would block), only kept aside, and the backup
      // carries the game on.
      DR_LOG_ERROR("player record {} is not a file", name);
      result.unreadable = true;
      if (keepAside) result.keptAside = !store.KeepAside(name).empty();
    } else if (store.isFile(backup)) {
      // The record is only ever replaced, never removed: gone while its backup
      // is there, it was lost, and the backup is the game.
      DR_LOG_ERROR("player record {} is missing; its backup is there", name);
      result.unreadable = true;
      result.keptAside = true;  // nothing there to keep
    } else {
      DR_LOG_INFO("文件不存在");
      return result;  // a new game
    }
  }
  try {
    if (!result.unreadable) {
      result.record = store.Load<PlayerData>(name);
      return result;
    }
  } catch (const std::exception& e) {
    // The file is there but is no record: keep it for the player, never overwrite it.
    DR_LOG_ERROR("player record {} cannot be read: {}", name, e.what());
    result.unreadable = true;
    if (keepAside) result.keptAside = !store.KeepAside(name).empty();
  }
  try {
    result.record = store.Load<PlayerData>(backup);
    result.fromBackup = result.record.has_value();
    if (result.fromBackup && keepAside)
      DR_LOG_WARN("player record restored from its backup {}", backup);
  } catch (const std::exception& e) {
    DR_LOG_ERROR("the backup {} cannot be read either: {}", backup, e.what());
    if (keepAside) store.KeepAside(backup);
  }
  return result;
}

}  // namespace

bool PlayerRecordFile::Present(const std::string& name) {
  JsonUtil& store = JsonUtil::instance();
  return dr::FileSystem::Occupied(store.JsonPath(name)) || store.isFile(BackupName(name));
}

PlayerRecordLoad PlayerRecordFile::Load(const std::string& name) { return Read(name, true); }

PlayerRecordLoad PlayerRecordFile::Peek(const std::string& name) { return Read(name, false); }

void PlayerRecordFile::Save(const std::string& name, const std::string& text) {
  JsonUtil& store = JsonUtil::instance();
  store.SaveText(name, text);
  try {
    // Caught here because the record itself is already written: the caller must not take a failed
    // backup for a failed save.
    store.SaveText(BackupName(name), text);
  } catch (const std::exception& e) {
    DR_LOG_WARN("the backup of {} was not written: {}", name, e.what());
  }
}
