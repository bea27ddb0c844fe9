/*
 * Leaves a record of a crash on disk and gathers it at the next start. Install fills fixed path
 * buffers and hooks the fatal signals and the terminate handler; both hooks end in WriteNow, which
 * writes from those buffers, and gWritten lets just the first caller through. In a later run
 * Collect takes the report file as the sign of a crash, joins the recording and renames the
 * report. The two halves meet only through file names, so a name changed in one must change in the
 * other.
 */
#include "engine/app/CrashGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

#include "engine/core/CrashNotice.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/script/SessionRecorder.h"

namespace dr {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPath = 4096;
// Static storage, since a signal handler must not allocate. An empty gFolder means that no paths
// have been prepared, and WriteNow then does nothing.
char gFolder[kPath];
char gReport[kPath];
char gLogTail[kPath];
char gReplayTail[kPath];
char gRing[kPath];
std::atomic<bool> gWritten{false};
bool gInstalled = false;
std::terminate_handler gPreviousTerminate = nullptr;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// One slot for each entry of kSignals, in the same order; Install fills them and Uninstall puts
// them back.
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];
// Room to run the handler when the stack itself overflowed.
alignas(16) char gAltStack[1 << 16];

bool Join(char* out, const std::string& a, const char* b) {
  // snprintf returns the length the full text needs, so 4095 characters fit beside the final zero,
  // while 4096 mean that the path was cut.
  const int n = std::snprintf(out, kPath, "%s/%s", a.c_str(), b);
  return n > 0 && static_cast<std::size_t>(n) < kPath;
}

void WriteAll(int fd, const char* data, std::size_t size) {
  // write may take only part of the data, so the loop goes on from where it stopped. With size 0
  // the pointer is not touched, so the null pointers WriteNow starts from do no harm.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}
void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

int OpenForWrite(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "signal SIGSEGV (a bad memory access)";
    case SIGBUS:
      return "signal SIGBUS (a bad memory access)";
    case SIGFPE:
      return "signal SIGFPE (an arithmetic fault)";
    case SIGILL:
      return "signal SIGILL (an illegal instruction)";
    case SIGABRT:
      return "signal SIGABRT (aborted)";
    default:
      return "a fatal signal";
  }
}

void OnSignal(int sig) {
  CrashGuard::WriteNow(SignalName(sig));
  // End as the signal would have: the default action, raised again.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // The signal is blocked while its own handler runs, as SA_NODEFER is not set, so this one stays
  // pending and ends the process when OnSignal returns.
  raise(sig);
}

void OnTerminate() {
  std::string what = "an exception nothing caught";
  // The pointer is null when terminate was called with no exception in flight, for instance when a
  // joinable std::thread is destroyed. Rethrowing is how the type and text are reached; a type not
  // derived from std::exception leaves the general wording.
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what += ": ";
      what += ex.what();
    } catch (...) {
    }
  }
  // Logged first so that the line can be part of the log tail WriteNow copies.
  DR_LOG_ERROR("the game ends: {}", what);
  CrashGuard::WriteNow(what.c_str());
  // abort raises SIGABRT, which OnSignal also handles, but gWritten is set by then, so the report
  // keeps this text and not the signal's.
  std::abort();
}

}  // namespace

void CrashGuard::Install(const std::string& dataFolder) {
  const std::string folder = dataFolder + "/" + kFolder;
  if (std::snprintf(gFolder, kPath, "%s", folder.c_str()) >= static_cast<int>(kPath) ||
      !Join(gReport, folder, kReportFile) || !Join(gLogTail, folder, "log-tail.txt") ||
      !Join(gReplayTail, folder, "replay-tail.txt") || !Join(gRing, dataFolder, "replay")) {
    DR_LOG_WARN("the data folder's path is too long for the crash report");
    return;
  }
  gWritten = false;
  // A second Install only renews the paths and allows a new report. Hooking again would store
  // OnSignal itself in gPrevious, and Uninstall could no longer bring back the earlier handlers.
  if (gInstalled) return;
  gInstalled = true;
  stack_t alt{};
  alt.ss_sp = gAltStack;
  alt.ss_size = sizeof gAltStack;
  sigaltstack(&alt, nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Without this flag the handler would run on the normal stack, and the buffer given to
    // sigaltstack would go unused.
    action.sa_flags = SA_ONSTACK;
    sigaction(kSignals[i], &action, &gPrevious[i]);
  }
  gPreviousTerminate = std::set_terminate(OnTerminate);
}

void CrashGuard::Uninstall() {
  if (!gInstalled) return;
  gInstalled = false;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &gPrevious[i], nullptr);
  std::set_terminate(gPreviousTerminate);
}

void CrashGuard::WriteNow(const char* what) {
  // exchange tests and sets in one step, so a second crash, even one raised while the files are
  // being written, returns here.
  if (gFolder[0] == '\0' || gWritten.exchange(true)) return;
  ::mkdir(gFolder, 0755);
  if (int fd = OpenForWrite(gLogTail); fd >= 0) {
    const char *a = nullptr, *b = nullptr;
    std::size_t na = 0, nb = 0;
    // The tail comes as two pieces, which give one text when written in this order.
    Log::CrashTail(&a, &na, &b, &nb);
    WriteAll(fd, a, na);
    WriteAll(fd, b, nb);
    ::close(fd);
  }
  if (int fd = OpenForWrite(gReplayTail); fd >= 0) {
    const char* tail = nullptr;
    std::size_t n = 0;
    SessionRecorder::CrashTail(&tail, &n);
    WriteAll(fd, tail, n);
    ::close(fd);
  }
  // Last, so a report names only files that are there.
  if (int fd = OpenForWrite(gReport); fd >= 0) {
    // The first line holds the cause alone, because Collect logs the report up to its first
    // newline.
    WriteText(fd, "The run ended with ");
    WriteText(fd, what);
    WriteText(fd, ".\nThe log's last lines: log-tail.txt. The session's last minutes: ");
    WriteText(fd, gRing);
    WriteText(fd, " and replay-tail.txt (the next start joins them into replay.txt).\n");
    ::close(fd);
  }
}

bool CrashGuard::Collect(const std::string& dataFolder, const std::string& ringFolder) {
  const fs::path folder = fs::path(dataFolder) / kFolder;
  const fs::path report = folder / kReportFile;
  std::error_code ec;
  if (!fs::is_regular_file(report, ec)) return false;
  // The ring the crashed run left, beside its tail, as one script.
  const fs::path kept = folder / "replay";
  // rename cannot replace a folder that has files in it, so what an earlier crash left there goes
  // first.
  fs::remove_all(kept, ec);
  if (fs::is_directory(ringFolder, ec)) fs::rename(ringFolder, kept, ec);
  std::string replay = SessionRecorder::JoinRing(kept.string());
  // The tail holds the lines the ring had not yet been given, so it goes after the ring's text.
  if (auto tail = FileSystem::ReadText((folder / "replay-tail.txt").string())) replay += *tail;
  if (!replay.empty()) FileSystem::WriteTextAtomic((folder / "replay.txt").string(), replay);
  const std::string what = FileSystem::ReadText(report.string()).value_or("");
  // Renamed once its text has been read: the next start then finds no report and returns false.
  fs::rename(report, folder / kSeenFile, ec);
  DR_LOG_WARN("the last run ended in a crash; its log's last lines and its replay are in {}: {}",
              folder.string(), what.substr(0, what.find('\n')));
  CrashNotice::Set(std::string(kNotice) + folder.string());
  return true;
}

}  // namespace dr
