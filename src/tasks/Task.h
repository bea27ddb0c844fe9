#pragma once
/// One task of the chain (content/tasks/tasks.json): its texts, its energy
/// and gold-coin reward, and what it asks of the player.
///
/// `number` by type:
///   Deep  [0] the target level, a cell row (negative underground)
///   Get   [0] the ore id, [1] how many to hand in
///   Kill  [0] the count required, [1] the count reached (both from the asset;
///         nothing in the game counts kills, so the chain holds none)
///
/// The checks read the player record handed in; Over() is the only call that
/// changes it.
#include <array>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

class PlayerData;

class Task {
 public:
  enum class TaskType : int { Deep = 0, Get = 1, Kill = 2 };

  std::string title;
  std::string info;
  std::string taskInfo;
  int coin = 0;
  int goldCoin = 0;
  TaskType taskType = TaskType::Deep;
  std::vector<int> number;

  /// Whether the condition holds now: Deep, number[0] >= maxDeep; Get, the
  /// hold has at least number[1] of ore number[0]; Kill, number[1] >=
  /// number[0]. An unknown type, or too few numbers, never holds.
  bool Check(const PlayerData& data) const;
  /// The progress line's numbers: Get [number[1], held (0 when none)], Deep
  /// [maxDeep, number[0]], Kill and anything else [0, 0].
  std::array<int, 2> GetRate(const PlayerData& data) const;
  /// When the condition holds: hands in the ore of a Get task (the hold's
  /// entry goes when that leaves exactly 0), pays both rewards and returns
  /// true. Otherwise returns false and changes nothing.
  bool Over(PlayerData& data) const;

  /// Reads the chain. Throws dr::ContentError naming the file, the entry and the
  /// field when it is not a usable chain: no tasks, an empty title, a
  /// negative reward, a type outside 0 to 2, or a type without its numbers
  /// (an ore id below 1 or a count below 1 for Get).
  static std::vector<Task> LoadChain(const std::string& path);

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("title", &Task::title), dr::Field("info", &Task::info),
                         dr::Field("taskInfo", &Task::taskInfo), dr::Field("coin", &Task::coin),
                         dr::Field("goldCoin", &Task::goldCoin),
                         dr::Field("taskType", &Task::taskType),
                         dr::Field("number", &Task::number));
  }

 private:
  /// number[k], or 0 when the list is too short.
  int Number(size_t k) const { return k < number.size() ? number[k] : 0; }
};
