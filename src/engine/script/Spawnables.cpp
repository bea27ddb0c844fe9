/*
 * Ties the script's `spawn` command to a table that maps template names to optional after-spawn
 * steps. Install hooks the table up to the script verbs and the state dump. A spawn line then
 * passes CheckSpawnWords when it is parsed and RunSpawn when it executes, which hands the name and
 * position to Spawn.
 */
#include "engine/script/Spawnables.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/script/ScriptVerbs.h"
#include "engine/script/StateDump.h"

namespace dr {
namespace {

std::map<std::string, Spawnables::AfterSpawn>& Registry() {
  static std::map<std::string, Spawnables::AfterSpawn> names;
  return names;
}

// Indexing up to args[2] relies on the arity of 3 given in Install. Only the two numbers are
// checked, since whether the name exists is known only when the command runs.
std::string CheckSpawnWords(const ScriptVerbs::Args& args) {
  double v = 0;
  for (size_t i = 1; i < 3; ++i) {
    std::string problem = ScriptVerbs::CheckNumber("spawn", args[i], v);
    if (!problem.empty()) return problem;
  }
  return {};
}

bool RunSpawn(const ScriptVerbs::Args& args, std::string& error) {
  double x = 0, y = 0;
  // The returned texts can be dropped because CheckSpawnWords already accepted these same words.
  ScriptVerbs::CheckNumber("spawn", args[1], x);
  ScriptVerbs::CheckNumber("spawn", args[2], y);
  return Spawnables::Spawn(args[0], static_cast<float>(x), static_cast<float>(y), error) != nullptr;
}

}  // namespace

void Spawnables::Add(const std::string& name, AfterSpawn after) {
  Registry()[name] = std::move(after);
}

void Spawnables::Remove(const std::string& name) { Registry().erase(name); }

bool Spawnables::Has(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> Spawnables::Names() {
  std::vector<std::string> out;
  out.reserve(Registry().size());
  for (auto& [name, after] : Registry()) out.push_back(name);
  return out;
}

void Spawnables::Clear() { Registry().clear(); }

GameObject* Spawnables::Spawn(const std::string& name, float x, float y, std::string& error) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    error = "spawn knows no template '" + name + "' (the dump key templates lists the names)";
    return nullptr;
  }
  if (!Template::Exists(name)) {
    error = "spawn: the template '" + name + "' is not built in this game";
    return nullptr;
  }
  GameObject* go = Instantiate(Template(name), Vector3{x, y, 0}, 0);
  if (!go) {
    error = "spawn: could not build '" + name + "'";
    return nullptr;
  }
  // Copy: the step may add names of its own.
  AfterSpawn after = it->second;
  // A name added without a step holds an empty function, and calling that would throw.
  if (after) after(*go);
  return go;
}

void Spawnables::Install() {
  ScriptVerbs::Add("spawn", {"spawn NAME X Y", 3, CheckSpawnWords, RunSpawn});
  // Names() runs at each dump, so names added after Install are listed too.
  StateDump::AddProvider("templates", [] { return nlohmann::ordered_json(Names()); });
}

}  // namespace dr
