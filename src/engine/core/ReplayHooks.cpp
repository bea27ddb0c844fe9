/*
 * Passes worker and save events to at most one listener, and holds the job lists a replay
 * schedules by frame, all in one unlocked static state.
 */
#include "engine/core/ReplayHooks.h"

#include <map>

#include "engine/core/Time.h"

namespace dr {
namespace {

struct State {
  ReplayListener* listener = nullptr;
  bool scheduled = false;
  std::map<uint64_t, std::vector<uint64_t>> due;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void ReplayHooks::SetListener(ReplayListener* listener) { S().listener = listener; }

void ReplayHooks::WorkerApplied(uint64_t job) {
  if (S().listener) S().listener->WorkerApplied(Time::frameCount(), job);
}

void ReplayHooks::SavePoint() {
  if (S().listener) S().listener->SavePoint();
}

void ReplayHooks::ScheduleWorker(uint64_t frame, uint64_t job) {
  S().scheduled = true;
  S().due[frame].push_back(job);
}

void ReplayHooks::BeginSchedule() { S().scheduled = true; }

bool ReplayHooks::Scheduled() { return S().scheduled; }

// The reference stays valid while other frames are scheduled, since map nodes don't move, but
// ClearSchedule ends it. Lookup uses find, so asking about an idle frame adds no entry.
const std::vector<uint64_t>& ReplayHooks::WorkersDue(uint64_t frame) {
  static const std::vector<uint64_t> kNone;
  auto it = S().due.find(frame);
  return it == S().due.end() ? kNone : it->second;
}

// The listener stays set.
void ReplayHooks::ClearSchedule() {
  S().scheduled = false;
  S().due.clear();
}

}  // namespace dr
