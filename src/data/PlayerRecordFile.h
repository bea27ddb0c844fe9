#pragma once
/// The player record's files: the record itself and its backup, a copy of
/// the last record saved successfully, written after every save that
/// replaced the record. Both run on worker threads (file work only).
///
/// Loading: a record file that exists but cannot be read is kept aside as a
/// ".bad" copy (never overwritten), and the backup is loaded instead; an
/// unreadable backup is kept aside too. Something else where the record
/// belongs (a folder, a FIFO, a link to nowhere) is kept aside unopened, and a
/// record that is missing while its backup is there was lost: the backup is
/// loaded in both cases. No record and no backup is a new game.
#include <optional>
#include <string>

#include "data/PlayerData.h"

struct PlayerRecordLoad {
  std::optional<PlayerData> record;  ///< the record to play with, if any
  bool unreadable = false;           ///< the record file exists but cannot be read
  bool keptAside = false;            ///< ... and has been renamed aside
  bool fromBackup = false;           ///< `record` is the backup's
};

class PlayerRecordFile {
 public:
  /// The backup's save name: "Player_data" gives "Player_data_backup".
  static std::string BackupName(const std::string& name) { return name + "_backup"; }
  /// Whether there is a game to go on with: a record, its backup, or
  /// something where the record belongs (which Continue then explains).
  static bool Present(const std::string& name);
  /// Worker side: reads the record of save name `name` (or its backup).
  static PlayerRecordLoad Load(const std::string& name);
  /// What Load would find now, read without keeping anything aside or
  /// writing anything (`keptAside` stays false): the title's Continue asks
  /// it before the game scene loads the record for real.
  static PlayerRecordLoad Peek(const std::string& name);
  /// Worker side: writes `text` as the record, then as its backup. Throws
  /// SaveError when the record cannot be written (the backup then keeps the
  /// last good record); a backup that cannot be written is logged only.
  static void Save(const std::string& name, const std::string& text);
};
