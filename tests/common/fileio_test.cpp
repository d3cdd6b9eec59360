#include "common/fileio.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/textdoc.h"
#include "test_support/fifo.h"
#include "test_support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

int EntryCount(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

// The VmFlags of the mapping that holds `at`, from /proc/self/smaps.
std::string MappingFlags(std::uintptr_t at) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
      inside = at >= from && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

// The heap grows by the whole step at once, the step is asked for in large
// pages, and blocks of a MiB are then taken from it instead of being mapped
// on their own. Once the start-up is over, what is freed at the heap's top
// goes back to the system again rather than a step of it being kept.
TEST(FileIo, TheHeapGrowsInOneStepAskedForInLargePagesUntilTheStartIsOver) {
  constexpr std::size_t kStep = std::size_t{16} << 20;
  const HeapRange range = GrowHeapInLargePages(kStep);
  if (range.from == range.to) GTEST_SKIP() << "this allocator does not grow a heap (a sanitizer's)";
  EXPECT_GE(range.to - range.from, kStep - (std::size_t{4} << 20));
  EXPECT_NE(MappingFlags(range.from).find(" hg"), std::string::npos) << MappingFlags(range.from);
  void* volatile block = std::malloc(std::size_t{1} << 20);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const auto heap_end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A block mapped on its own would lie far above the heap's end.
  EXPECT_LT(at, heap_end);
  std::free(block);

  GrowHeapAsUsual();
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::vector<void*> blocks(512);
  for (void*& b : blocks) {
    b = std::malloc(std::size_t{64} << 10);
    std::memset(b, 1, std::size_t{64} << 10);
  }
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) std::free(*b);
  // Kept, the free top would be a whole step again.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(sbrk(0)), before);
}

TEST(FileIo, WritesReplacesAndKeepsPermissions) {
  test_support::TempFolder tmp;
  const auto file = tmp.path() / "x.dat";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0ond", 7)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, std::string("sec\0ond", 7));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount(tmp.path()), 1);  // no temporary file left behind
  EXPECT_FALSE(ReadFileBytes(tmp.path() / "none", bytes));
  EXPECT_TRUE(bytes.empty());
}

// Only a regular file is read: a FIFO (which would wait for a writer), a
// device and a folder in a data file's place are refused at once, by the
// byte reader and by the document reader every data file goes through.
TEST(FileIo, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  test_support::TempFolder tmp;
  const fs::path fifo = tmp.path() / "SetFile.dat";
  ASSERT_TRUE(test_support::MakeFifo(fifo));
  fs::create_directory(tmp.path() / "folder");
  for (const fs::path& p : {fifo, tmp.path() / "folder", fs::path("/dev/null")}) {
    SCOPED_TRACE(p.string());
    bool read = true, loaded = true;
    std::string bytes = "old", text = "old";
    EXPECT_TRUE(test_support::FinishesWithin(std::chrono::seconds(3), {fifo}, [&] {
      read = ReadFileBytes(p, bytes);
      loaded = LoadTextDocument(p, text);
    }));
    EXPECT_FALSE(read);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(text.empty());
  }
}

// A large file's bytes stay the view's own: another program that cuts the
// file short after it is opened takes nothing from them, and views open one
// after another or at once each hold their own file.
TEST(FileIo, AViewKeepsTheBytesOfALargeFileThatIsCutShort) {
  test_support::TempFolder tmp;
  const fs::path big = tmp.path() / "lib.dll", other = tmp.path() / "other.dll";
  std::string bytes(3 << 20, 'a');
  for (std::size_t i = 0; i < bytes.size(); i += 4093) bytes[i] = static_cast<char>(i >> 12);
  ASSERT_TRUE(WriteFileAtomic(big, bytes));
  ASSERT_TRUE(WriteFileAtomic(other, std::string((2 << 20) + 7, 'b')));
  EXPECT_EXIT(
      {
        FileView view;
        if (!view.Open(big)) std::_Exit(2);
        fs::resize_file(big, 0);
        std::_Exit(view.Bytes() == bytes ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  ASSERT_TRUE(WriteFileAtomic(big, bytes));  // cut short by the child above
  FileView first, second;
  ASSERT_TRUE(first.Open(big));
  ASSERT_TRUE(first.Open(other));  // the first file's block is reused
  ASSERT_TRUE(second.Open(big));
  EXPECT_TRUE(first.Bytes() == std::string((2 << 20) + 7, 'b'));
  EXPECT_TRUE(second.Bytes() == bytes);
  fs::resize_file(big, 100);
  ASSERT_TRUE(second.Open(big));
  EXPECT_TRUE(second.Bytes() == bytes.substr(0, 100));
}

TEST(FileIo, MissingFolderIsReportedNotSwallowed) {
  test_support::TempFolder tmp;
  WriteError error;
  EXPECT_FALSE(WriteFileAtomic(tmp.path() / "no" / "x.dat", "a", &error));
  EXPECT_EQ(error.cause, WriteCause::kOther);
  EXPECT_EQ(error.code, ENOENT);
}

// Saving into a folder the process may not write to fails, says so, and leaves
// the old file. As root every folder is writable, so the save then runs in a
// child process that has given up root.
TEST(FileIo, SaveIntoReadOnlyFolderLeavesTheOldFile) {
  test_support::TempFolder tmp;
  const fs::path folder = tmp.path() / "ro";
  fs::create_directory(folder);
  const fs::path file = folder / "lib.dll";
  ASSERT_TRUE(SaveTextDocument(file, "old text"));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(tmp.path(), fs::perms::others_exec | fs::perms::others_read,
                  fs::perm_options::add);

  bool saved = true;
  if (geteuid() != 0) {
    WriteError error;
    saved = SaveTextDocument(file, "new text", &error);
    EXPECT_EQ(error.cause, WriteCause::kReadOnlyFolder);
  } else {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      WriteError child_error;
      const bool ok = SaveTextDocument(file, "new text", &child_error);
      _exit(ok ? 0 : (child_error.cause != WriteCause::kReadOnlyFolder ? 2 : 1));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not give up root";
    EXPECT_NE(WEXITSTATUS(status), 2) << "not told as a read-only folder";
    saved = WEXITSTATUS(status) == 0;
  }
  EXPECT_FALSE(saved);
  std::string text;
  ASSERT_TRUE(LoadTextDocument(file, text));
  EXPECT_EQ(text, "old text");
  EXPECT_EQ(EntryCount(folder), 1);
}

// A write that stops half way (here: over the file-size limit, as on a full
// disk) leaves the old file whole and removes the partial temporary file.
TEST(FileIo, WriteThatFailsHalfWayLeavesTheOldFile) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "StudyData.dat";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    WriteError error;
    const bool ok = WriteFileAtomic(file, std::string(100000, 'x'), &error);
    _exit(ok ? 0 : (error.cause != WriteCause::kOther || error.code != EFBIG ? 2 : 1));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(EntryCount(tmp.path()), 1);
}

// A save killed half-way leaves its temporary file; the next save of the
// same file removes it, and leaves alone what is not a stale one of its own:
// another running process's save under way, another file's, other names.
TEST(FileIo, TheNextSaveRemovesATemporaryFileThatAKilledSaveLeft) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "1.dat";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  // A writer killed with SIGKILL while its temporary file is there.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const std::string own = (tmp.path() / ".1.dat.tmp-").string() + std::to_string(getpid()) + "-0";
    std::ofstream(own) << "half";  // the temporary file of a save under way
    kill(getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto name = [&](long pid, const char* rest = "-0") {
    return ".1.dat.tmp-" + std::to_string(pid) + rest;
  };
  ASSERT_TRUE(fs::exists(tmp.path() / name(writer)));
  const struct {
    std::string name;
    bool stays;
  } cases[] = {
      {name(writer), false},                                  // the killed save's
      {name(getpid(), "-999"), false},                        // this process's, not being written
      {name(getppid()), true},                                // a running process's save under way
      {".2.dat.tmp-" + std::to_string(writer) + "-0", true},  // another file's
      {name(writer, "-x"), true},                             // not a name a save gives
      {".1.dat.tmp-", true},
  };
  for (const auto& c : cases) std::ofstream(tmp.path() / c.name) << "partial";
  ASSERT_TRUE(WriteFileAtomic(file, "new"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(tmp.path() / c.name), c.stays) << c.name;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, "new");
}

}  // namespace
}  // namespace common
