/*
 * Loads the task chain from JSON and judges single tasks against the player record. LoadChain
 * parses the text and passes each entry to CheckTask, so one bad entry rejects the whole chain.
 * Check tests a task's condition by type; Over runs it first, which is why it can deduct ore
 * without testing the hold again. GetRate reads the same figures for display and decides nothing.
 */
#include "tasks/Task.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"

namespace {

struct Chain {
  std::vector<Task> tasks;
  static constexpr auto Fields() { return dr::FieldList(dr::Field("tasks", &Chain::tasks)); }
};

void CheckTask(const std::string& path, const std::string& entry, const Task& t) {
  // Throws on every call, so the checks after a size test may index number.
  auto fail = [&](const char* field, const std::string& problem) {
    throw dr::ContentError(path, entry, field, problem);
  };
  if (t.title.empty()) fail("title", "is empty");
  if (t.coin < 0) fail("coin", "must not be negative");
  if (t.goldCoin < 0) fail("goldCoin", "must not be negative");
  switch (t.taskType) {
    case Task::TaskType::Deep:
      if (t.number.empty()) fail("number", "a depth task needs its target level");
      break;
    case Task::TaskType::Get:
      if (t.number.size() < 2) fail("number", "an ore task needs an ore id and a count");
      if (t.number[0] < 1) fail("number", "the ore id must be 1 or more");
      if (t.number[1] < 1) fail("number", "the count must be 1 or more");
      break;
    case Task::TaskType::Kill:
      if (t.number.size() < 2) fail("number", "a kill task needs a required and a reached count");
      break;
    default:
      fail("taskType", "must be 0 (depth), 1 (ore) or 2 (kill)");
  }
}

/// The pieces of ore `id` in the hold, 0 when it has none.
int Held(const PlayerData& data, int id) {
  auto it = std::find_if(data.ores.begin(), data.ores.end(),
                         [id](const PlayerOreData& e) { return e.id == id; });
  return it == data.ores.end() ? 0 : it->num;
}

bool HasEntry(const PlayerData& data, int id) {
  return std::any_of(data.ores.begin(), data.ores.end(),
                     [id](const PlayerOreData& e) { return e.id == id; });
}

}  // namespace

bool Task::Check(const PlayerData& data) const {
  switch (taskType) {
    case TaskType::Deep:
      // Rows underground are negative, so deeper is smaller: target -50 holds at maxDeep -60 and
      // fails at -20.
      return !number.empty() && number[0] >= data.maxDeep;
    case TaskType::Get:
      // HasEntry matters when the count is 0 or less: Held gives 0 for missing ore, the comparison
      // alone would pass, and Over would find no entry to deduct from.
      return number.size() >= 2 && HasEntry(data, number[0]) && Held(data, number[0]) >= number[1];
    case TaskType::Kill:
      return number.size() >= 2 && number[1] >= number[0];
  }
  return false;
}

std::array<int, 2> Task::GetRate(const PlayerData& data) const {
  switch (taskType) {
    case TaskType::Get:
      return {Number(1), Held(data, Number(0))};
    case TaskType::Deep:
      // The reverse of the order for Get: the player's own figure first, the target second.
      return {data.maxDeep, Number(0)};
    default:
      return {0, 0};
  }
}

bool Task::Over(PlayerData& data) const {
  if (!Check(data)) return false;
  if (taskType == TaskType::Get) {
    PlayerOreData* held = data.GetOreById(number[0]);
    held->num -= number[1];
    // The pointer's distance from the start of ores is the index to erase. Holding 12 and owing 12
    // erases the entry; owing 5 leaves it at 7.
    if (held->num == 0) data.ores.erase(data.ores.begin() + (held - data.ores.data()));
  }
  data.coin += coin;
  data.goldCoin += goldCoin;
  return true;
}

std::vector<Task> Task::LoadChain(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  Chain chain;
  dr::JsonError error;
  if (!dr::FromJson(*text, chain, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  if (chain.tasks.empty()) throw dr::ContentError(path, "", "tasks", "holds no task");
  for (size_t k = 0; k < chain.tasks.size(); ++k)
    CheckTask(path, "tasks[" + std::to_string(k) + "]", chain.tasks[k]);
  return chain.tasks;
}
