/*
 * Builds a JSON picture of the game from a list of named providers, each called when a dump is
 * made. Build keeps all fields and feeds Write, while BuildState removes the paths registered as
 * measured and serves recording and replay. Both the providers and the measured paths live in
 * function-local statics shared by the whole program.
 */
#include "engine/script/StateDump.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/script/UiState.h"

namespace dr {
namespace {

using Entry = std::pair<std::string, StateDump::Provider>;

// Returns a fresh list on each call, from which RemoveProvider and ResetProviders restore the
// built-in entries.
std::vector<Entry> Defaults() {
  using nlohmann::ordered_json;
  return {
      {"scene", [] { return ordered_json(Engine::Get().ActiveScene().name()); }},
      {"time", [] { return ordered_json(Time::timeAsDouble()); }},
      {"tips", [] { return ordered_json::array(); }},
      {"dialogs", [] { return ordered_json::array(); }},
      {"buttons", [] { return ordered_json(UiState::InteractableButtonNames()); }},
      {"labels",
       [] {
         ordered_json labels = ordered_json::object();
         for (auto& [key, text] : UiState::LabelEntries())
           if (!labels.contains(key)) labels[key] = text;  // topmost of a name wins
         return labels;
       }},
  };
}

std::vector<Entry>& Entries() {
  // Created on first use, so providers can be registered during static initialisation.
  static std::vector<Entry> entries = Defaults();
  return entries;
}

std::vector<std::string>& Measured() {
  static std::vector<std::string> paths;
  return paths;
}

/// Removes the field at the dotted `path` from `j`, if there.
void Erase(nlohmann::ordered_json& j, const std::string& path) {
  nlohmann::ordered_json* at = &j;
  size_t from = 0;
  // For "a.b.c" the loop descends through a and b, and the last part is erased below. A missing or
  // non-object step ends the call with nothing removed.
  for (size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1) {
    auto it = at->find(path.substr(from, dot - from));
    if (!at->is_object() || it == at->end()) return;
    at = &*it;
  }
  if (at->is_object()) at->erase(path.substr(from));
}

std::vector<Entry>::iterator FindEntry(const std::string& key) {
  auto& e = Entries();
  return std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.first == key; });
}

}  // namespace

void StateDump::AddMeasured(const std::string& path) {
  auto& m = Measured();
  // Adding the same path again has no effect.
  if (std::find(m.begin(), m.end(), path) == m.end()) m.push_back(path);
}

nlohmann::ordered_json StateDump::BuildState() {
  nlohmann::ordered_json j = Build();
  for (const std::string& path : Measured()) Erase(j, path);
  return j;
}

void StateDump::AddProvider(const std::string& key, Provider provider) {
  auto it = FindEntry(key);
  if (it != Entries().end())
    it->second = std::move(provider);
  else
    Entries().emplace_back(key, std::move(provider));
}

void StateDump::RemoveProvider(const std::string& key) {
  auto it = FindEntry(key);
  if (it == Entries().end()) return;
  // A built-in key goes back to its default provider; only added keys leave the list.
  for (Entry& d : Defaults())
    if (d.first == key) {
      it->second = std::move(d.second);
      return;
    }
  Entries().erase(it);
}

bool StateDump::HasProvider(const std::string& key) { return FindEntry(key) != Entries().end(); }

void StateDump::ResetProviders() { Entries() = Defaults(); }

nlohmann::ordered_json StateDump::Build() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Copy first: a provider may add keys while we walk.
  std::vector<Entry> entries = Entries();
  // An entry with an empty provider is written as null.
  for (auto& [key, provider] : entries) out[key] = provider ? provider() : nullptr;
  return out;
}

bool StateDump::Write(const std::string& path) {
  // Uses Build, so a dump file also shows the measured fields that replays ignore.
  std::string text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!FileSystem::WriteTextAtomic(path, text)) {
    DR_LOG_ERROR("cannot write the state dump to '{}'", path);
    return false;
  }
  return true;
}

}  // namespace dr
