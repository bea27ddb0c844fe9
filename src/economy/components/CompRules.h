#pragma once
/// The three rules of the component shop, applied to the player record:
///
///   unlock   costs the record's `coin` in energy; a new owned entry at level 1
///            (an owned component is never bought twice)
///   upgrade  from level L costs (L x coin) / 4 energy, truncated; asked with a
///            dialog first; level 5 is the highest
///   equip    is free: the slot's equipped id becomes the record's id (an
///            AllComp record changes no id); the caller then re-applies the
///            record to the vehicle (PlayerController::Init(false))
///
/// Both the card shop and the equipment screen's shop lists use these, so
/// their tips and prices cannot drift apart. Nothing here touches the screen.
#include <optional>
#include <string>
#include <vector>

#include "data/CarCompAssets.h"

class PlayerData;

class CompRules {
 public:
  static constexpr int kMaxLevel = 5;
  static constexpr const char* kNoEnergy = "能量不够";
  static constexpr const char* kMaxed = "已经升至满级";
  static constexpr const char* kNotOwned = "组件不存在";
  static constexpr const char* kUpgraded = "升级成功";
  static constexpr const char* kCancel = "取消";
  static constexpr const char* kUpgrade = "升级";
  static constexpr const char* kEquipped = "已装备";
  static constexpr const char* kAtMax = "已满级";

  struct Result {
    bool ok = false;
    std::string tip;  ///< empty when there is nothing to say
  };

  /// (level x coin) / 4, truncated toward zero.
  static int UpgradePrice(int level, int coin);
  /// The owned level of `r`, or 1 when the player does not own it.
  static int OwnedLevel(const PlayerData& data, const CarCompAssets& r);
  static bool Owned(const PlayerData& data, const CarCompAssets& r);
  /// Is `r` one of the five equipped records (PlayerCarComp)?
  static bool Equipped(const PlayerData& data, const CarCompAssets& r);

  /// Buys `r` at level 1 for its price; the tip says what was unlocked and
  /// what it cost, or that the energy is short.
  static Result UnLock(PlayerData& data, const CarCompAssets& r);
  /// The upgrade's question from level `level` ("升至[L+1]级需要P能量"), or
  /// nothing with `tip` set to kMaxed when it would pass level 5.
  static std::optional<std::string> UpgradeQuestion(int level, const CarCompAssets& r,
                                                    std::string& tip);
  /// The confirmed upgrade from level `level`.
  static Result ConfirmUpgrade(PlayerData& data, const CarCompAssets& r, int level);
  /// Sets the slot's equipped id (and resolves the records again).
  static void Equip(PlayerData& data, const CarCompAssets& r);

  /// A card's stat line: r's base stats, "移动+2 油耗-0.5 矿仓+5".
  static std::string StatLine(const CarCompAssets& r);
  /// The detail lines of r with its stats multiplied by `factor`, one per stat.
  static std::vector<std::string> StatLines(const CarCompAssets& r, int factor);
  /// The detail panel's factor: (owned level / 4) + 1, 1 when not owned.
  static int DisplayFactor(const PlayerData& data, const CarCompAssets& r);

  /// r's stat line at owned level `level`, as the rig counts it there next
  /// to level 1 (the card's base line): levels 1 to 4 read as the base line,
  /// level 5 twice the stats and one and a half times the attack.
  static std::string LevelLine(const CarCompAssets& r, int level);
  /// What the next step of r costs and gives, in lines: not owned,
  /// "解锁：P能量"; owned below level 5, "升至N级：P能量" and "N级：<LevelLine>"
  /// (N = L + 1); at level 5, kAtMax.
  static std::vector<std::string> NextLines(const PlayerData& data, const CarCompAssets& r);
};
