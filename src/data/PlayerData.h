#pragma once
/// The player record: everything one game keeps apart from the world's tiles,
/// saved as one JSON file under the save name "Player_data". A new record
/// holds the state of a new game.
///
/// Besides the stored fields it keeps run-time references to the catalogue
/// entries of the five equipped components (rebuilt by Init after every load)
/// and derives the vehicle's stats from them on demand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CarCompAssets.h"
#include "data/ChuanSongData.h"
#include "data/PlayerCarCompData.h"
#include "data/PlayerOreData.h"
#include "data/PlayerSpData.h"
#include "engine/core/Math.h"
#include "engine/io/JsonRecord.h"

class PlayerData {
 public:
  /// The record's save name (its file is "Json_Player_data.json").
  static constexpr const char* kRecordName = "Player_data";

  int version = 1;                         ///< 2 once a game scene has applied the record
  std::string space = "(20.0, 1.0, 0.0)";  ///< vehicle position at the last save
  double hartLife = 100;
  double hartLifeMax = 100;
  int maxDeep = 0;  ///< deepest GetIntY() at a broken tile; only ever lowered
  std::vector<ChuanSongData> chuanSongData;
  double life = 240;  ///< a new game starts at 240, not at the derived maximum
  double lifeMax = 100;
  double oli = 200;
  double oliMax = 100;
  int itemMax = 10;
  double flyForce = 0;
  double runSpeed = 0;
  double atk = 0;
  double def = 0;
  double decOli = 0;
  int coin = 500;                          ///< energy
  int goldCoin = 0;                        ///< gold coins
  std::vector<PlayerOreData> ores;         ///< the cargo hold, one entry per ore id
  std::vector<PlayerCarCompData> carComp;  ///< owned components, keyed by carName
  std::vector<PlayerSpData> sps;
  int headCompId = 13;
  int flyCompId = 6;
  int tailCompId = 18;
  int bodyCompId = 1;
  int footCompId = 9;
  // Run-time references into AllCarComp's catalogue; not stored.
  /// head, flight unit, tail, body, foot; an entry is nullptr when its id has
  /// no catalogue record.
  std::vector<const CarCompAssets*> PlayerCarComp;
  const CarCompAssets* headComp = nullptr;
  const CarCompAssets* flyComp = nullptr;
  const CarCompAssets* tailComp = nullptr;
  const CarCompAssets* bodyComp = nullptr;
  const CarCompAssets* footComp = nullptr;
  int activeTaskIndex = 0;
  /// The wreck (life 0) has had its plain reset (回到地面): it stands at the
  /// base waiting for repair, and a reload must not show the game-over panel
  /// or charge for the reset again. False again once the rig has life.
  /// Saved last, so older files without it read as "not reset".
  bool wreckReset = false;

  /// Resolves the five equipped ids through the scene's AllCarComp (nullptr for
  /// an id without a record, or when there is no catalogue).
  void UpdateData();
  /// Prepares a loaded or new record for play: UpdateData, rebuilds
  /// PlayerCarComp, and on a new game (empty carComp) owns each equipped
  /// component at level 1. Logs each equipped id without a catalogue record
  /// and each equipped component without an owned entry.
  void Init();
  /// Brings every number read from a file into the range the game works in:
  /// lives, fuel, stats and counts within +-1e9 (so they fit the game's int
  /// texts and sums), the rig's and the base's life and every count at least
  /// 0. What a played game saves is never changed by it.
  void KeepInRange();

  /// The first owned entry with exactly this carName, or nullptr.
  PlayerCarCompData* GetCarCompByName(const std::string& carName);
  const PlayerCarCompData* GetCarCompByName(const std::string& carName) const;
  /// The first cargo entry of this ore id, or nullptr.
  PlayerOreData* GetOreById(int id);

  /// Derived stats over the equipped components (PlayerCarComp), each
  /// contribution multiplied by the level factor (level - 1) / 4 + 1 of its
  /// owned entry, plus the record's own base value. Never cached.
  ///
  /// Where the record breaks its invariants the stats stay defined: an empty
  /// PlayerCarComp entry contributes nothing, and an equipped component with
  /// no owned entry counts at level 1. Whatever values a file holds, the
  /// stats are computed without overflow: GetItemMax saturates at the ends
  /// of int, the doubles stay finite (at most the largest double).
  double GetLifeMax() const;
  double GetOliMax() const;
  int GetItemMax() const;
  /// The cargo load: the pieces in the hold (the sum of `ores`' counts),
  /// saturated at the ends of int.
  int GetLoad() const;
  double GetRunSpeed() const;
  double GetFlyForce() const;
  double GetDef() const;
  /// The fuel burn in single precision: the sum narrowed to float, at least
  /// 0.1f; returned widened.
  double GetDecOli() const;
  /// (sum of atk x ((level - 1) / 4 + 2) + atk) x 10: the factor is one
  /// higher than for the other stats.
  double GetAtk() const;

  /// The position text of `position`: "(x, y, z)" with exactly two decimals
  /// and a point, whatever the locale; (20, 1, 0) gives "(20.00, 1.00, 0.00)".
  static std::string PositionText(dr::Vector3 position);
  /// Reads a position text as written by PositionText (and the
  /// new-game "(20.0, 1.0, 0.0)"): every "(" and ")" removed, the rest split
  /// at each ",", the first three parts read as floats with a point as
  /// decimal separator whatever the locale, blanks around them allowed, a
  /// leading "+" too; parts after the third are ignored.
  ///
  /// A text with fewer than three parts, or one of the three not a finite
  /// float, gives (0, 0, 0) and an error log line naming the text.
  static dr::Vector3 PositionParse(std::string name);
  /// The same, with nothing (and the log line) for a text that cannot be read.
  static std::optional<dr::Vector3> TryPositionParse(std::string name);

  static constexpr auto Fields() {
    using P = PlayerData;
    return dr::FieldList(
        dr::Field("version", &P::version), dr::Field("space", &P::space),
        dr::Field("hartLife", &P::hartLife), dr::Field("hartLifeMax", &P::hartLifeMax),
        dr::Field("maxDeep", &P::maxDeep), dr::Field("chuanSongData", &P::chuanSongData),
        dr::Field("life", &P::life), dr::Field("lifeMax", &P::lifeMax), dr::Field("oli", &P::oli),
        dr::Field("oliMax", &P::oliMax), dr::Field("itemMax", &P::itemMax),
        dr::Field("flyForce", &P::flyForce), dr::Field("runSpeed", &P::runSpeed),
        dr::Field("atk", &P::atk), dr::Field("def", &P::def), dr::Field("decOli", &P::decOli),
        dr::Field("coin", &P::coin), dr::Field("goldCoin", &P::goldCoin),
        dr::Field("ores", &P::ores), dr::Field("carComp", &P::carComp), dr::Field("sps", &P::sps),
        dr::Field("headCompId", &P::headCompId), dr::Field("flyCompId", &P::flyCompId),
        dr::Field("tailCompId", &P::tailCompId), dr::Field("bodyCompId", &P::bodyCompId),
        dr::Field("footCompId", &P::footCompId), dr::Field("activeTaskIndex", &P::activeTaskIndex),
        dr::Field("wreckReset", &P::wreckReset));
  }

  /// What a component's stats count for at `level`: (level - 1) / 4 + extra,
  /// `extra` 2 for the attack and 1 for every other stat (levels 1 to 4 count
  /// once, level 5 twice), in 64 bits so no stored level overflows it.
  static std::int64_t LevelFactor(std::int64_t level, int extra);
  static constexpr int kAtkExtra = 2;
  static constexpr int kStatExtra = 1;

 private:
  /// LevelFactor of the owned entry of `c` (level 1 when there is none).
  std::int64_t FactorOf(const CarCompAssets& c, int extra) const;
  /// Σ c.*field × ((level - 1) / 4 + extra) over the equipped entries.
  double Sum(double CarCompAssets::*field, int extra) const;
};
