/*
 * Exercises FileSystem on real folders: the choice of data folder, folder and file operations,
 * whole-file writes, the sweep of leftover temporaries and the log file. Each test works in its
 * own temporary folder with the log captured, because refusals are checked by return value and
 * often by the logged line too. The main rule under test is that a write goes to a temporary
 * beside the target and is then renamed over it, so a reader finds the old text or the new one,
 * never a mixture. Injected faults, a child process that dies and competing threads put that rule
 * under strain. The write fault, data folder and environment belong to the whole process, so they
 * are put back after use.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/TempFolder.h"

namespace dr {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

// Hidden files are listed too, so a forgotten temporary shows up in any comparison. Sorting is
// needed because directory_iterator gives no fixed order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Looks for a part of a line, so callers need not know what the logger puts around the message.
bool LogHas(const std::string& part) {
  for (const auto& line : Log::CapturedLines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Sets a file's times a minute back, as a file left by an earlier run.
void Age(const std::string& path) {
  // Both access and modification time are moved. RemoveStaleTemporaries spares files that were
  // just created, so a test has to age whatever it expects to be swept.
  struct timeval back[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  // A failed ASSERT only leaves this helper; the calling test goes on.
  ASSERT_EQ(::utimes(path.c_str(), back), 0);
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override {
    Log::StopCapture();
    // TearDown also runs when an ASSERT ended the test early, so an injected fault cannot reach
    // the next test.
    FileSystem::SetWriteFault({});
  }
  TempFolder folder_;
};

TEST_F(FileSystemTest, DataFolderFollowsSettingThenEnvironment) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate the pointer getenv returned. Afterwards
  // oldXdg only tells whether the variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "";
  FileSystem::SetDataFolder("");  // back to the default
  // Set after the return to the default and still honoured: the default is not fixed before
  // DataFolder is asked.
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(FileSystem::DataFolder(), "/xdg/deeprig");
  FileSystem::SetDataFolder("");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileSystem::DataFolder(), std::string(std::getenv("HOME")) + "/.local/share/deeprig");
  // Trailing slashes are cut off, so a file name can be appended with a single one.
  FileSystem::SetDataFolder("/games/rig//");
  EXPECT_EQ(FileSystem::DataFolder(), "/games/rig");
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  FileSystem::SetDataFolder("");
}

TEST_F(FileSystemTest, FoldersAndFiles) {
  const std::string nested = folder_ / "JsonData1/a/b";
  EXPECT_FALSE(FileSystem::Exists(nested));
  ASSERT_TRUE(FileSystem::CreateDirectories(nested));
  EXPECT_TRUE(FileSystem::IsDirectory(nested));
  EXPECT_TRUE(FileSystem::CreateDirectories(nested));  // again: still fine
  const std::string file = nested + "/Json_Player_data.json";
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "{}"));
  EXPECT_TRUE(FileSystem::IsFile(file));
  EXPECT_FALSE(FileSystem::IsDirectory(file));
  EXPECT_FALSE(FileSystem::IsFile(nested));

  EXPECT_FALSE(FileSystem::CreateDirectories(file + "/sub"));  // a file is in the way
  EXPECT_FALSE(FileSystem::DeleteDirectory(file));             // not a folder
  EXPECT_FALSE(FileSystem::DeleteFile(nested));                // not a file
  EXPECT_TRUE(FileSystem::IsFile(file));

  ASSERT_TRUE(FileSystem::Rename(file, nested + "/moved.json"));
  EXPECT_FALSE(FileSystem::Exists(file));
  ASSERT_TRUE(FileSystem::DeleteFile(nested + "/moved.json"));
  // Deleting something that is already gone counts as success, for files and folders alike.
  // Renaming a missing source, further down, is a failure and is logged.
  EXPECT_TRUE(FileSystem::DeleteFile(nested + "/moved.json"));  // already gone
  ASSERT_TRUE(FileSystem::WriteTextAtomic(nested + "/x", "x"));
  ASSERT_TRUE(FileSystem::DeleteDirectory(folder_ / "JsonData1"));  // with everything in it
  EXPECT_FALSE(FileSystem::Exists(folder_ / "JsonData1"));
  EXPECT_TRUE(FileSystem::DeleteDirectory(folder_ / "JsonData1"));
  EXPECT_FALSE(FileSystem::Rename(folder_ / "none", folder_ / "other"));
  EXPECT_TRUE(LogHas("cannot rename " + (folder_ / "none")));
}

TEST_F(FileSystemTest, ReadTextReturnsEveryByteAndRefusesOversizedFiles) {
  const std::string file = folder_ / "text.json";
  // The NUL is added as a char, since a literal would end there. With the line endings and
  // non-ASCII text it shows that nothing is translated or cut short.
  std::string text = std::string("第一行\n") + '\0' + "\r\nend";
  text += std::string(200000, 'x');  // more than one read buffer
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, text));
  EXPECT_EQ(FileSystem::ReadText(file), text);
  // The limit is inclusive: a file of exactly that many bytes is read. One byte less refuses the
  // whole file instead of returning a shortened text.
  EXPECT_EQ(FileSystem::ReadText(file, text.size()), text);

  EXPECT_EQ(FileSystem::ReadText(file, text.size() - 1), std::nullopt);
  EXPECT_TRUE(LogHas("cannot read " + file + ": larger than"));
  EXPECT_EQ(FileSystem::ReadText(folder_ / "missing.json"), std::nullopt);
  EXPECT_TRUE(LogHas("cannot read " + (folder_ / "missing.json")));
  EXPECT_EQ(FileSystem::ReadText(folder_.Path()), std::nullopt);  // a folder
}

TEST_F(FileSystemTest, WriteReplacesTheWholeContent) {
  const std::string file = folder_ / "Json_Map_Builds.json";
  // The first text is the longer one, so a write over the old bytes without truncation would leave
  // its tail behind.
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "a much longer first record"));
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "short"));
  EXPECT_EQ(FileSystem::ReadText(file), "short");
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, ""));
  // An empty file gives an empty text; nullopt is kept for a failed read.
  EXPECT_EQ(FileSystem::ReadText(file), "");
  EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"Json_Map_Builds.json"});
}

TEST_F(FileSystemTest, WriteKeepsPermissionBits) {
  const std::string file = folder_ / "private.json";
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "1"));
  // The rename puts a new file in place of the old one, so the mode has to be carried over or a
  // private file would become readable to others.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "2"));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // st_mode also holds the file type, which the mask removes.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFailsAndSaysWhere) {
  const std::string file = folder_ / "JsonData1/Json_Player_data.json";
  EXPECT_FALSE(FileSystem::WriteTextAtomic(file, "{}"));
  EXPECT_TRUE(LogHas("cannot write " + file));
  EXPECT_FALSE(FileSystem::WriteTextAtomic(folder_.Path() + "/", "{}"));  // no file name
}

// A write that fails at any step (full disk, I/O error) leaves the previous
// file whole and no temporary file behind.
TEST_F(FileSystemTest, FailedWriteLeavesTheOldFileWhole) {
  const std::string file = folder_ / "Json_Maps_mapto3.json";
  const std::string old = "{\"band\":3,\"list\":[1,2,3]}";
  const std::string next = "{\"band\":3,\"list\":[4,5,6,7,8,9]}";
  // Each step of a write fails once, and writing itself fails before the first byte, after 10
  // bytes and after all of them. The last field is false, so the call reports failure instead of
  // ending the process.
  const WriteFault faults[] = {
      {WriteFault::Step::kOpen, 0, false},   {WriteFault::Step::kWrite, 0, false},
      {WriteFault::Step::kWrite, 10, false}, {WriteFault::Step::kWrite, next.size(), false},
      {WriteFault::Step::kSync, 0, false},   {WriteFault::Step::kRename, 0, false},
  };
  for (const auto& fault : faults) {
    // Step and byte count are packed into one number for the failure message; the counts stay
    // below 1000, so they do not run into the step.
    SCOPED_TRACE(static_cast<int>(fault.step) * 1000 + static_cast<int>(fault.bytesBeforeFailure));
    // The fault of the previous round must be off first, or restoring the old text would fail as
    // well.
    FileSystem::SetWriteFault({});
    ASSERT_TRUE(FileSystem::WriteTextAtomic(file, old));
    Log::StartCapture();
    FileSystem::SetWriteFault(fault);
    EXPECT_FALSE(FileSystem::WriteTextAtomic(file, next));
    EXPECT_TRUE(LogHas("cannot write " + file + ": No space left on device"));
    EXPECT_EQ(FileSystem::ReadText(file), old);
    // No second name in the folder: the temporary is removed on the failure path too.
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"Json_Maps_mapto3.json"});
  }
  FileSystem::SetWriteFault({});
  // A failure leaves nothing behind that blocks the next write of the same file.
  EXPECT_TRUE(FileSystem::WriteTextAtomic(file, next));
  EXPECT_EQ(FileSystem::ReadText(file), next);
}

// The process dies half way through writing: the old file is still whole,
// and the leftover temporary file is swept away at the next start.
TEST_F(FileSystemTest, CrashMidWriteLeavesTheOldFileWhole) {
  const std::string file = folder_ / "Json_Player_data.json";
  const std::string old = "{\"coin\":150,\"life\":80}";
  ASSERT_TRUE(FileSystem::WriteTextAtomic(file, old));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child has its own copy of memory, so the fault does not reach the parent. Seven bytes
    // are written before the process ends, exactly the {"coin" read back below.
    FileSystem::SetWriteFault({WriteFault::Step::kWrite, 7, true});
    FileSystem::WriteTextAtomic(file, "{\"coin\":9999999,\"life\":100}");
    // _exit skips the destructors and exit handlers inherited from the parent, which could
    // otherwise remove the folder still in use. Status 0 would also differ from the 86 expected
    // below.
    _exit(0);  // not reached: the fault ends the process mid-write
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status only means something if the child exited by itself and was not ended by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 86);
  EXPECT_EQ(FileSystem::ReadText(file), old);
  auto names = Names(folder_.Path());
  ASSERT_EQ(names.size(), 2u);
  // A dot sorts before a capital J, so the temporary is the first of the two names.
  EXPECT_THAT(names[0], HasSubstr(".Json_Player_data.json.tmp."));
  EXPECT_EQ(FileSystem::ReadText(folder_ / names[0]), "{\"coin\"");

  // A hidden file without the .tmp. part in its name is not a temporary and has to survive the
  // sweep.
  ASSERT_TRUE(FileSystem::WriteTextAtomic(folder_ / ".settings", "kept"));
  Age(folder_ / names[0]);
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(folder_.Path()), 1);
  EXPECT_EQ(Names(folder_.Path()),
            (std::vector<std::string>{".settings", "Json_Player_data.json"}));
}

// A new run may get the process id of a killed one (in a container the game
// is always process 1): whatever temporary names the old run left, every
// write succeeds, and the files it left are not touched by the writes.
TEST_F(FileSystemTest, TemporariesLeftByAnEarlierRunNeverMakeAWriteFail) {
  const std::string file = folder_ / "Json_Player_data.json";
  std::vector<std::string> planted;
  for (int n = 0; n < 64; ++n) {
    // The names follow the pattern of a real temporary: a dot, the target's name, .tmp., process
    // id and a number. Using this process's own id makes them clash with names its writes may
    // choose.
    planted.push_back(folder_ / (".Json_Player_data.json.tmp." + std::to_string(::getpid()) + "." +
                                 std::to_string(n)));
    std::ofstream(planted.back()) << "left by a killed run";
  }
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(FileSystem::WriteTextAtomic(file, "save " + std::to_string(i))) << i;
  }
  EXPECT_EQ(FileSystem::ReadText(file), "save 63");
  for (const std::string& p : planted) EXPECT_TRUE(FileSystem::IsFile(p)) << p;
  // The 64 planted files plus the target make 65, so none of the writes left a temporary of its
  // own.
  EXPECT_EQ(Names(folder_.Path()).size(), planted.size() + 1);
}

// The clean-up when a save folder is opened removes what killed runs left,
// and nothing a live write may own: a temporary still locked by its writer
// (another run on the same folder) or one just created.
TEST_F(FileSystemTest, CleanUpLeavesTemporariesThatAWriteMayOwn) {
  // One file for each case: old and unlocked, old but locked, and unlocked but new. Only the first
  // may go in the first sweep.
  const std::string dead = folder_ / ".Json_Maps_mapto2.json.tmp.1.0";
  const std::string locked = folder_ / ".Json_Maps_mapto3.json.tmp.1.1";
  const std::string young = folder_ / ".Json_Maps_mapto4.json.tmp.1.2";
  for (const std::string& p : {dead, locked, young}) std::ofstream(p) << "{";
  Age(dead);
  Age(locked);
  int fd = ::open(locked.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // flock belongs to the open file, not to the process, so a sweep that opens the file again meets
  // this lock as a foreign one.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // A lock taken through another open file, as another run's writer holds it.
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(folder_.Path()), 1);
  ::close(fd);
  EXPECT_FALSE(FileSystem::Exists(dead));
  EXPECT_TRUE(FileSystem::IsFile(locked));
  EXPECT_TRUE(FileSystem::IsFile(young));
  // Once its writer is gone the locked one is abandoned too.
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(folder_.Path()), 1);
  // With the lock released only its age counts, and it was aged above. The young file is spared
  // again, hence a count of 1.
  EXPECT_FALSE(FileSystem::Exists(locked));
}

TEST_F(FileSystemTest, ConcurrentWritesOfOneFileLeaveOneWholeText) {
  const std::string file = folder_ / "shared.json";
  std::vector<std::thread> writers;
  for (int t = 0; t < 8; ++t) {
    writers.emplace_back([&, t] {
      // Each thread has its own letter and length, so any mixture of two writes shows. Thread 2,
      // for example, writes 1002 times 'c'.
      const std::string text(1000 + t, static_cast<char>('a' + t));
      for (int i = 0; i < 20; ++i) EXPECT_TRUE(FileSystem::WriteTextAtomic(file, text));
    });
  }
  for (auto& w : writers) w.join();
  auto text = FileSystem::ReadText(file);
  ASSERT_TRUE(text.has_value());
  ASSERT_FALSE(text->empty());
  // The first letter names the writer whose text won: 'c' gives 2, so the whole file must be 1002
  // times 'c'. Which thread wins is left open.
  int t = (*text)[0] - 'a';
  EXPECT_EQ(*text, std::string(1000 + t, static_cast<char>('a' + t)));
  EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"shared.json"});
}

TEST_F(FileSystemTest, LogFileGoesToTheDataFolder) {
  FileSystem::SetDataFolder(folder_ / "data");
  ASSERT_TRUE(FileSystem::OpenLogFile());
  DR_LOG_INFO("log line for the file {}", 42);
  // Read while the log is still open, so a line has to reach the file as soon as it is logged.
  auto text = FileSystem::ReadText(folder_ / "data/deeprig.log");
  // Put back before the ASSERT, which would leave the test early with the data folder still
  // pointing into the temporary one.
  FileSystem::SetDataFolder("");
  ASSERT_TRUE(text.has_value());
  EXPECT_THAT(*text, HasSubstr("[info] log line for the file 42"));
}

TEST_F(FileSystemTest, ASecondDataFolderMovesTheLogInsteadOfDoublingIt) {
  FileSystem::SetDataFolder(folder_ / "first");
  ASSERT_TRUE(FileSystem::OpenLogFile());
  FileSystem::SetDataFolder(folder_ / "second");
  // Opening the log again has to replace the first file as the target; if both stayed attached,
  // the line would appear in each.
  ASSERT_TRUE(FileSystem::OpenLogFile());
  DR_LOG_INFO("only in the second log");
  auto first = FileSystem::ReadText(folder_ / "first/deeprig.log");
  auto second = FileSystem::ReadText(folder_ / "second/deeprig.log");
  FileSystem::SetDataFolder("");
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_THAT(*first, Not(HasSubstr("only in the second log")));
  EXPECT_THAT(*second, HasSubstr("only in the second log"));
}

}  // namespace
}  // namespace dr
