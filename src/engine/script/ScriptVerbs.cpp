/*
 * Keeps the game's script verbs in one table, sorted by name, that the static methods share, and
 * reads numbers for the verbs' argument checks. Add stores a verb under its name unless the
 * platform already uses that name. Find returns a pointer into the table, which holds only until
 * that verb is removed.
 */
#include "engine/script/ScriptVerbs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/NumberArg.h"

namespace dr {
namespace {

std::map<std::string, ScriptVerbs::Verb, std::less<>>& Verbs() {
  // Built on first use, so a verb can be added even from another file's static initialiser.
  static std::map<std::string, ScriptVerbs::Verb, std::less<>> verbs;
  return verbs;
}

constexpr std::array<std::string_view, 11> kPlatformVerbs = {
    "wait",  "frames", "key",   "click",      "press", "release",
    "stick", "type",   "focus", "screenshot", "dump"};

bool IsPlatformVerb(std::string_view name) {
  if (name == "quit") return true;
  for (std::string_view v : kPlatformVerbs)
    if (v == name) return true;
  return false;
}

}  // namespace

bool ScriptVerbs::Add(const std::string& name, Verb verb) {
  if (name.empty() || IsPlatformVerb(name)) {
    DR_LOG_ERROR("script verb '{}' cannot be added", name);
    return false;
  }
  Verbs()[name] = std::move(verb);
  return true;
}

void ScriptVerbs::Remove(const std::string& name) {
  auto it = Verbs().find(name);
  if (it != Verbs().end()) Verbs().erase(it);
}

const ScriptVerbs::Verb* ScriptVerbs::Find(std::string_view name) {
  auto it = Verbs().find(name);
  return it == Verbs().end() ? nullptr : &it->second;
}

std::string ScriptVerbs::CheckNumber(std::string_view verb, std::string_view word, double& out) {
  // The one reading of script and option numbers: finite, in the shared limits.
  const double limit = NumberArg::kMaxCoordinate;
  // `out` is written only on success; a rejected word leaves the caller's value as it was.
  if (std::optional<double> value = NumberArg::Real(word, -limit, limit)) {
    out = *value;
    return {};
  }
  return NumberArg::RealError(std::string(verb) + " needs a number", word, -limit, limit);
}

}  // namespace dr
