/*
 * Turns a running session into script lines and stores them through a worker. Line appends to the
 * fixed buffer gTail, HandOff copies the buffer into a chunk and submits it, and Writer appends
 * the chunk to the recording, the ring's current segment, or both. Frames are only counted until
 * another line or a hand-off forces them out as one "frames N" line, which keeps them in order
 * with the events around them. capture_ decides whether an input event is recorded: it is on
 * between frames and off during a frame or a command that is recorded as itself.
 */
#include "engine/script/SessionRecorder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/io/WorkerPool.h"
#include "engine/script/ReplayLines.h"
#include "engine/script/StateDiff.h"
#include "engine/script/StateDump.h"

namespace dr {
namespace {

namespace fs = std::filesystem;

// The lines of the last second or so, in a buffer that never moves, so the
// crash path can write them without taking a lock or touching the heap.
constexpr std::size_t kTailSize = std::size_t{1} << 18;
char gTail[kTailSize];
// Stored with release order after the bytes are copied, so a reader that loads it does not count a
// half-written line.
std::atomic<std::size_t> gTailLength{0};
// Lets the static input callback and Active() reach the recorder that began last.
SessionRecorder* gActive = nullptr;

/// Adds the time of its scope to a total, in milliseconds.
class Timed {
 public:
  explicit Timed(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~Timed() {
    total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                  .count();
  }
  // A copy would add the same scope to the total a second time.
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

constexpr const char* kSegmentPrefix = "ring-";

// Number 7 gives "ring-0007.txt". JoinRing reads the number back from the name, so the two must
// agree on the format.
std::string SegmentName(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%04d.txt", kSegmentPrefix, n);
  return buf;
}

}  // namespace

/// The worker's side: the open files. Touched only by jobs of one key, so
/// never by two threads at once.
struct SessionRecorder::Writer {
  WorkerPool pool{1};
  std::ofstream record;
  std::ofstream segment;
  std::string ring;
  int segmentNumber = 0;
  int keep = 10;
  bool failed = false;

  void OpenSegment() {
    // Opening a stream that still has a file open fails, so the previous segment is closed first.
    segment.close();
    segment.open(ring + "/" + SegmentName(segmentNumber), std::ios::binary | std::ios::trunc);
    // Only the newest `keep` segments after the first (the setup) stay.
    const int old = segmentNumber - keep;
    // With keep at 10, opening segment 11 deletes segment 1, while opening segment 10 gives 0 and
    // deletes nothing. Segment 0 holds the setup, without which the later ones could not be
    // replayed.
    if (old >= 1) {
      std::error_code ec;
      fs::remove(ring + "/" + SegmentName(old), ec);
    }
  }
  void Write(const std::string& chunk, bool rotate) {
    if (record.is_open()) record.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!ring.empty()) {
      // The switch comes before the write, so a rotating chunk becomes the start of the new
      // segment.
      if (rotate) {
        ++segmentNumber;
        OpenSegment();
      }
      segment.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    if (!failed && ((record.is_open() && !record.flush()) || (!ring.empty() && !segment.flush()))) {
      // Keeps the warning from being repeated for later chunks.
      failed = true;
      DR_LOG_WARN("the session recording could not be written in full");
    }
  }
};

SessionRecorder::SessionRecorder(Setup setup)
    : setup_(std::move(setup)), writer_(std::make_shared<Writer>()) {
  if (!setup_.recordPath.empty()) {
    writer_->record.open(setup_.recordPath, std::ios::binary | std::ios::trunc);
    if (!writer_->record) DR_LOG_ERROR("cannot write the recording {}", setup_.recordPath);
  }
  if (!setup_.ringFolder.empty()) {
    std::error_code ec;
    // Clears the segments of an earlier run, so anything wanted from them must be read before a
    // recorder is built on the same folder.
    fs::remove_all(setup_.ringFolder, ec);
    fs::create_directories(setup_.ringFolder, ec);
    writer_->ring = setup_.ringFolder;
    // 600 s of ring in 60 s segments keeps 10; at least one is kept even when the ring is shorter
    // than a segment.
    writer_->keep = std::max(1, static_cast<int>(setup_.ringSeconds / setup_.segmentSeconds));
    writer_->OpenSegment();
  }
}

SessionRecorder::~SessionRecorder() {
  // Without Finish there is no end dump and no quit line, but the lines still buffered are handed
  // over.
  if (!finished_) HandOff(false);
  Sync();
  // A recorder that is no longer the active one must leave the hooks alone, as they belong to its
  // successor.
  if (gActive == this) {
    gActive = nullptr;
    Input::SetObserver(nullptr);
    ReplayHooks::SetListener(nullptr);
  }
}

SessionRecorder* SessionRecorder::Active() { return gActive; }

void SessionRecorder::CrashTail(const char** data, std::size_t* size) {
  *data = gTail;
  *size = std::min(gTailLength.load(), kTailSize);
}

void SessionRecorder::Begin(const std::string& sessionLine, const std::vector<File>& files) {
  gActive = this;
  gTailLength = 0;
  Input::SetObserver(&SessionRecorder::OnInput);
  ReplayHooks::SetListener(this);
  Line("# Deep Rig session: deeprig --replay-check THIS_FILE plays it again and compares");
  Line(sessionLine);
  for (const File& f : files) Line(ReplayLines::File(f.first, f.second));
  // Puts the setup lines into segment 0 before the rotation below opens segment 1.
  HandOff(false);
  // The first segment keeps only the setup: each later one holds a minute.
  if (!setup_.ringFolder.empty()) HandOff(true);
}

void SessionRecorder::Line(std::string_view text) {
  // Counted frames came before this line, so they must be written before it.
  if (pendingFrames_ > 0) FlushFrames();
  const std::size_t need = text.size() + 1;
  bytes_ += need;
  std::size_t length = gTailLength.load(std::memory_order_relaxed);
  // The buffer holds 262144 bytes: at length 262100 a line needing 50 does not fit, so the older
  // lines go to the worker and this one starts at 0.
  if (length + need > kTailSize) {
    HandOff(false);
    length = 0;
  }
  // The buffer was just handed over by the check above, so submitting this line directly keeps it
  // behind the older ones.
  if (need > kTailSize) {
    // A long dump goes to the worker whole.
    std::string chunk(text);
    chunk += '\n';
    auto writer = writer_;
    writer->pool.Submit("out", [writer, chunk = std::move(chunk)] { writer->Write(chunk, false); });
    return;
  }
  std::memcpy(gTail + length, text.data(), text.size());
  gTail[length + text.size()] = '\n';
  gTailLength.store(length + need, std::memory_order_release);
}

void SessionRecorder::FlushFrames() {
  const int64_t n = pendingFrames_;
  // Cleared before calling Line, which would otherwise call back into FlushFrames without end.
  pendingFrames_ = 0;
  Line("frames " + std::to_string(n));
}

void SessionRecorder::HandOff(bool rotate) {
  // Adds a line to the buffer, so it has to come before the length is read.
  if (pendingFrames_ > 0) FlushFrames();
  sinceHandOff_ = 0;
  const std::size_t length = gTailLength.load(std::memory_order_acquire);
  std::string chunk(gTail, length);
  gTailLength.store(0, std::memory_order_release);
  // An empty chunk is still submitted when rotating, since the job is what opens the next segment.
  if (chunk.empty() && !rotate) return;
  auto writer = writer_;
  writer->pool.Submit("out",
                      [writer, chunk = std::move(chunk), rotate] { writer->Write(chunk, rotate); });
}

void SessionRecorder::Sync() { writer_->pool.WaitIdle(); }

void SessionRecorder::BeforeFrame(double delta) {
  Timed timed(mainMs_);
  ++frames_;
  seconds_ += delta;
  capture_ = false;
  // A step line is written only when the frame time changes. Two frames of 0.016 and one of 0.02
  // give a step, "frames 2", a new step, and one frame still pending.
  if (!haveStep_ || delta != step_) {
    Line(ReplayLines::Step(delta));
    step_ = delta;
    haveStep_ = true;
  }
  ++pendingFrames_;
  segmentTime_ += delta;
}

void SessionRecorder::AfterFrame() {
  Timed timed(mainMs_);
  capture_ = true;
  const uint64_t frame = Time::frameCount();
  // Readings come after the first recorded frame and then at frame numbers divisible by 30.
  if (!checkedOnce_ || frame % kCheckEvery == 0) {
    checkedOnce_ = true;
    Line(ReplayLines::Check(frame, Random::Fingerprint(), Time::timeAsDouble()));
  }
  // SavePoint only sets the flag; the dump waits until the frame is over, because a replay also
  // compares between frames.
  if (savePending_) {
    savePending_ = false;
    Dump("save");
  }
  const bool rotate = !setup_.ringFolder.empty() && segmentTime_ >= setup_.segmentSeconds;
  if (rotate) {
    segmentTime_ = 0;
    Line("# frame " + std::to_string(frame) + ": the segment before ends here");
  }
  // HandOff resets the counter, so a rotation also restarts the 60-frame count.
  if (++sinceHandOff_ >= kHandOffEvery || rotate) HandOff(rotate);
}

void SessionRecorder::Dump(const char* why) {
  (void)why;
  std::string json;
  try {
    json = StateDiff::Compact(StateDump::BuildState());
  } catch (const std::exception& e) {
    DR_LOG_WARN("the state dump for the recording failed: {}", e.what());
    return;
  }
  Line(ReplayLines::Expect(Time::frameCount(), json));
}

void SessionRecorder::BeforeCommand(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  switch (cmd.kind) {
    case Kind::Click:
    case Kind::Press:
    case Kind::Release:
    case Kind::Stick:
    case Kind::Type:
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Verb:
      // The command is the record; what it feeds Input on its way is its own.
      Line(cmd.source);
      capture_ = false;
      return;
    default:
      return;  // keys arrive as input events; waits as frames; the rest is the loop's
  }
}

// Commands run between frames, where capture is on, so switching it on is right for the kinds
// BeforeCommand did not mute as well.
void SessionRecorder::AfterCommand(const ScriptCommand&) { capture_ = true; }

void SessionRecorder::Resized(Vector2Int size) { Line(ReplayLines::Resize(size)); }

void SessionRecorder::Focus(bool focused) { Line(focused ? "focus gained" : "focus lost"); }

void SessionRecorder::Finish() {
  if (finished_) return;
  // Makes a second call do nothing and tells the destructor that the lines are already handed
  // over.
  finished_ = true;
  Dump("end");
  Line("quit");
  HandOff(false);
  Sync();
}

void SessionRecorder::WorkerApplied(uint64_t frame, uint64_t job) {
  Line(ReplayLines::Worker(frame, job));
}

void SessionRecorder::SavePoint() { savePending_ = true; }

void SessionRecorder::OnInput(const InputEvent& event) {
  if (gActive && gActive->capture_) gActive->Line(ReplayLines::Input(event));
}

std::vector<SessionRecorder::File> SessionRecorder::DataFiles(const std::string& dataFolder) {
  std::vector<File> files;
  auto add = [&](const fs::path& path) {
    // Files that cannot be read are left out of the list.
    if (auto text = FileSystem::ReadText(path.string()))
      files.emplace_back(path.lexically_relative(dataFolder).generic_string(), *text);
  };
  std::error_code ec;
  if (fs::is_regular_file(fs::path(dataFolder) / "prefs.json", ec))
    add(fs::path(dataFolder) / "prefs.json");
  std::vector<fs::path> saves;
  for (const auto& entry : fs::directory_iterator(fs::path(dataFolder) / "JsonData1", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json" &&
        entry.path().filename().string().front() != '.')
      saves.push_back(entry.path());
  // Directory order is unspecified; sorting gives the same list for the same files.
  std::sort(saves.begin(), saves.end());
  for (const fs::path& p : saves) add(p);
  return files;
}

std::string SessionRecorder::JoinRing(const std::string& folder, bool* gap) {
  std::map<int, fs::path> segments;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kSegmentPrefix, 0) != 0) continue;
    // Keyed by number, so the map yields the segments in recording order even once numbers outgrow
    // four digits.
    segments[std::atoi(name.c_str() + std::strlen(kSegmentPrefix))] = entry.path();
  }
  std::string out;
  int expected = 0;
  if (gap) *gap = false;
  for (const auto& [n, path] : segments) {
    // With segments 0 and 2 to 11 left, 1 is expected when 2 arrives, so the gap is reported. A
    // missing segment 0 counts as well.
    if (n != expected && gap) *gap = true;
    expected = n + 1;
    if (auto text = FileSystem::ReadText(path.string())) out += *text;
  }
  return out;
}

}  // namespace dr
