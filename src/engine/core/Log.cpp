#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace dr {
namespace {

// Keeps the formatted payload of each message while capture is on.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  void Start() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    on_ = true;
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    on_ = false;
  }
  // Returns a copy made under the lock, so other threads may keep logging while the caller reads
  // it. Stop leaves the lines in place, so they can be read afterwards.
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The base sink already holds mutex_ here. The payload is only a view of the message text, so
    // it is copied.
    if (on_) lines_.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  bool on_ = false;
  std::vector<std::string> lines_;
};

// The last lines logged, in a ring of bytes that never moves, for the crash
// path (which reads it without a lock: it may catch a line half written).
constexpr std::size_t kTailBytes = std::size_t{1} << 16;
char gTail[kTailBytes];
std::atomic<std::size_t> gTailWritten{0};

class TailSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t text;
    formatter_->format(msg, text);
    std::size_t at = gTailWritten.load(std::memory_order_relaxed);
    for (char c : text) gTail[at++ % kTailBytes] = c;
    gTailWritten.store(at, std::memory_order_release);
  }
  void flush_() override {}
};

struct LogState {
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  std::shared_ptr<CaptureSink> capture;
  std::shared_ptr<TailSink> tail;
  std::shared_ptr<spdlog::sinks::sink> file;  ///< the one log file, once opened
  std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
  static LogState state = [] {
    LogState s;
    s.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    s.console->set_level(spdlog::level::info);
    s.capture = std::make_shared<CaptureSink>();
    s.tail = std::make_shared<TailSink>();
    s.logger = std::make_shared<spdlog::logger>(
        "deeprig", spdlog::sinks_init_list{s.console, s.capture, s.tail});
    s.logger->set_level(spdlog::level::debug);
    s.logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    return s;
  }();
  return state;
}

}  // namespace

spdlog::logger& Log::Get() { return *State().logger; }

void Log::AddFileSink(const std::string& path) {
  try {
    // Opening comes first: if it throws, the earlier file sink is still attached and receives the
    // warning below.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // A second call (another data folder, a run in the same process) moves
    // the log rather than writing every line to both files.
    auto& sinks = State().logger->sinks();
    // Must run before State().file is replaced, as the old pointer identifies the sink to remove.
    // On the first call it is null and nothing matches.
    std::erase(sinks, State().file);
    sinks.push_back(sink);
    State().file = sink;
    State().logger->flush_on(spdlog::level::info);
  } catch (const spdlog::spdlog_ex& e) {
    State().logger->warn("cannot open log file {}: {}", path, e.what());
  }
}

void Log::CrashTail(const char** first, std::size_t* firstSize, const char** second,
                    std::size_t* secondSize) {
  const std::size_t written = gTailWritten.load(std::memory_order_acquire);
  const std::size_t at = written % kTailBytes;
  if (written <= kTailBytes) {
    *first = gTail;
    *firstSize = written;
    *second = gTail;
    *secondSize = 0;
    return;
  }
  // Oldest first: from the write position to the end, then the start.
  *first = gTail + at;
  *firstSize = kTailBytes - at;
  *second = gTail;
  *secondSize = at;
}

void Log::StartCapture() { State().capture->Start(); }

std::vector<std::string> Log::CapturedLines() { return State().capture->Lines(); }

void Log::StopCapture() { State().capture->Stop(); }

bool Log::Captured(const std::string& text) {
  auto lines = CapturedLines();
  // Compares whole lines, so a fragment of a message does not match.
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void Log::SetConsoleLevel(spdlog::level::level_enum level) { State().console->set_level(level); }

}  // namespace dr
