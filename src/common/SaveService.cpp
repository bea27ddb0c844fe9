/*
 * Runs the registered savers one after another and keeps count of what that costs. Savers live in
 * a list shared by the whole process, while the timer, figures and failure count belong to one
 * service object, which becomes current in Awake and steps down in OnDestroy. Save finds that
 * object and calls SaveAll; the autosave timer, focus loss and quit call it directly. LoadSettings
 * stands apart: it only checks a file and returns values for Configure.
 */
#include "common/SaveService.h"

#include <algorithm>
#include <cmath>

#include "common/JsonUtil.h"
#include "common/SceneContext.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ReplayHooks.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/script/FrameStats.h"
#include "engine/script/StateDump.h"

namespace {
SaveService* current = nullptr;

struct Entry {
  int id;
  std::string name;
  SaveService::Saver saver;
};
// The list is built on first use, so a saver can register even while other files' static objects
// are still being initialised.
std::vector<Entry>& Savers() {
  static std::vector<Entry> savers;
  return savers;
}
int nextId = 1;
}  // namespace

SaveService::Settings SaveService::LoadSettings(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw dr::ContentError(path, "", "", "is not a JSON object");
  Settings settings;
  // An empty object passes and leaves the default of 30 seconds.
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "autosaveSeconds") throw dr::ContentError(path, "", it.key(), "unknown key");
    if (!it->is_number()) throw dr::ContentError(path, "", it.key(), "must be a number");
    settings.autosaveSeconds = it->get<double>();
  }
  // Under a second the game would write all the time; a day is never in play.
  if (!std::isfinite(settings.autosaveSeconds) || settings.autosaveSeconds < 1 ||
      settings.autosaveSeconds > 86400)
    throw dr::ContentError(path, "", "autosaveSeconds", "must lie within 1 ... 86400");
  return settings;
}

SaveService* SaveService::Current() { return current; }

void SaveService::Save(SaveReason reason) {
  if (current) {
    current->SaveAll(reason);
    return;
  }
  DR_LOG_WARN("no save service: {} not saved", SaveReasonName(reason));
}

int SaveService::Add(std::string name, Saver saver) {
  Savers().push_back({nextId, std::move(name), std::move(saver)});
  // Ids count up and are not handed out again after Remove, so a stale id cannot remove a later
  // saver.
  return nextId++;
}

void SaveService::Remove(int id) {
  std::erase_if(Savers(), [id](const Entry& e) { return e.id == id; });
}

void SaveService::SaveAll(SaveReason reason) {
  const double wallStart = dr::FrameStats::WallMs();
  const double cpuStart = dr::FrameStats::ThreadCpuMs();
  dr::ReplayHooks::SavePoint();  // a recording keeps the state at the end of this frame
  // A write failed since the last save: it may have been any file, so every
  // part hands everything again.
  const unsigned failures = JsonUtil::instance().FailedSaves();
  // The counter is compared, not cleared: with 2 seen and 3 now, this save asks for everything,
  // and the next one asks for changes only if the counter still reads 3.
  const Request request{reason, failures != seenFailures_};
  // Stored before the savers run, so a failure counted while they work is noticed by the next
  // save.
  seenFailures_ = failures;
  // A copy: a saver may add or remove savers.
  const std::vector<Entry> savers = Savers();
  for (const Entry& e : savers) {
    try {
      e.saver(request);
    } catch (const std::exception& ex) {
      // One part failing to snapshot must not keep the others from saving.
      DR_LOG_ERROR("save {}: {} failed: {}", SaveReasonName(reason), e.name, ex.what());
    }
  }
  // Any save restarts the autosave period: with 30 seconds set, a sale at second 20 moves the next
  // autosave to second 50.
  sinceSave_ = 0;
  const double ms = dr::FrameStats::ThreadCpuMs() - cpuStart;
  const double wallMs = dr::FrameStats::WallMs() - wallStart;
  ++figures_.count;
  figures_.last = reason;
  figures_.lastMs = ms;
  figures_.totalMs += ms;
  figures_.maxMs = std::max(figures_.maxMs, ms);
  figures_.wallTotalMs += wallMs;
  figures_.wallMaxMs = std::max(figures_.wallMaxMs, wallMs);
  DR_LOG_INFO("save {} ({:.3f} ms, {:.3f} ms wall)", SaveReasonName(reason), ms, wallMs);
}

void SaveService::Awake() {
  current = this;
  SceneContext::Of(*this).save = this;
  seenFailures_ = JsonUtil::instance().FailedSaves();
  // Wall-clock figures: a replay of the session cannot give the same.
  for (const char* measured :
       {"saves.lastMs", "saves.maxMs", "saves.meanMs", "saves.wallMaxMs", "saves.wallMeanMs"})
    dr::StateDump::AddMeasured(measured);
  // Reads `current` at dump time instead of capturing `this`, so it follows whichever service is
  // current and yields null JSON when there is none.
  dr::StateDump::AddProvider("saves", [] {
    nlohmann::ordered_json j;
    if (!current) return j;
    const Figures& f = current->figures_;
    j["count"] = f.count;
    j["last"] = f.count > 0 ? SaveReasonName(f.last) : "";
    j["lastMs"] = f.lastMs;
    j["maxMs"] = f.maxMs;
    j["meanMs"] = f.count > 0 ? f.totalMs / f.count : 0.0;
    j["wallMaxMs"] = f.wallMaxMs;
    j["wallMeanMs"] = f.count > 0 ? f.wallTotalMs / f.count : 0.0;
    j["untilAutosave"] = current->UntilAutosave();
    return j;
  });
}

void SaveService::Update() {
  sinceSave_ += dr::Time::deltaTime();
  if (sinceSave_ >= settings_.autosaveSeconds) SaveAll(SaveReason::Autosave);
}

void SaveService::OnDestroy() {
  // When a newer service has already taken over, the pointer and the dump provider serve that one
  // and must stay.
  if (current != this) return;
  current = nullptr;
  dr::StateDump::RemoveProvider("saves");
}

void SaveService::OnApplicationFocus(bool focused) {
  if (!focused) SaveAll(SaveReason::FocusLost);
}

void SaveService::OnApplicationQuit() { SaveAll(SaveReason::Quit); }
