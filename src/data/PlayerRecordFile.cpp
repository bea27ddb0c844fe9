/*
 * Reads a player record with its backup as the fallback, and writes both. Load and Peek share one
 * routine and differ in whether an unreadable file may be moved aside. The backup is reached only
 * through the exception path: a record that loads, or is simply absent, returns at once.
 */
#include "data/PlayerRecordFile.h"

#include <exception>

#include "common/JsonUtil.h"
#include "engine/core/Log.h"

namespace {

/// Load's steps; `keepAside` false only reads.
PlayerRecordLoad Read(const std::string& name, bool keepAside) {
  JsonUtil& store = JsonUtil::instance();
  PlayerRecordLoad result;
  try {
    result.record = store.Load<PlayerData>(name);
    return result;
  } catch (const std::exception& e) {
    // The file is there but is no record: keep it for the player, never overwrite it.
    DR_LOG_ERROR("player record {} cannot be read: {}", name, e.what());
    result.unreadable = true;
    if (keepAside) result.keptAside = !store.KeepAside(name).empty();
  }
  const std::string backup = PlayerRecordFile::BackupName(name);
  try {
    result.record = store.Load<PlayerData>(backup);
    // A missing backup leaves the record empty without an exception, so the flag follows the
    // record and not the mere end of the call.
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
