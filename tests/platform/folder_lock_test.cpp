#include "platform/folder/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderLock;
using State = FolderLock::State;

// One holder at a time, also within one process (two composed programs in a
// test), by whichever path the folder is reached; the hold ends with its
// holder and the next start may hold the folder.
TEST(FolderLock, OneHolderPerFolderByAnyPath) {
  test_support::TempFolder tmp;
  const fs::path folder = tmp.path() / "程序";
  fs::create_directories(folder);
  fs::create_directory_symlink(folder, tmp.path() / "link");
  fs::create_directories(tmp.path() / "other");
  std::optional<FolderLock> first(folder);
  ASSERT_EQ(first->state(), State::Held);
  {
    const FolderLock second(folder);
    const FolderLock viaLink(tmp.path() / "link");
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_FALSE(second.Ours());
    EXPECT_EQ(viaLink.state(), State::HeldElsewhere);
    EXPECT_EQ(viaLink.Identity(), first->Identity());
    const FolderLock other(tmp.path() / "other");
    EXPECT_EQ(other.state(), State::Held);
    EXPECT_NE(other.Identity(), first->Identity());
  }
  // A refused start did not take the hold from the holder.
  EXPECT_EQ(FolderLock(folder).state(), State::HeldElsewhere);
  first.reset();
  EXPECT_EQ(FolderLock(folder).state(), State::Held);
}

// A holder that is killed leaves no lock behind.
TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  test_support::TempFolder tmp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock held(tmp.path());
    const char c = held.state() == State::Held ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(FolderLock(tmp.path()).state(), State::HeldElsewhere);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(FolderLock(tmp.path()).state(), State::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Holding a folder and being refused on it write nothing in it: the hold
// is on the folder itself, so a folder that cannot be written is held as
// well.
TEST(FolderLock, HoldingAFolderWritesNothingInIt) {
  test_support::TempFolder tmp;
  const fs::path folder = tmp.path() / "program";
  fs::create_directories(folder);
  const auto before = fs::last_write_time(folder);
  const FolderLock first(folder);
  ASSERT_EQ(first.state(), State::Held);
  const FolderLock second(folder);
  ASSERT_EQ(second.state(), State::HeldElsewhere);
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(fs::last_write_time(folder), before);
  EXPECT_FALSE(first.Identity().empty());
}

// A folder that does not exist cannot be held, and nothing keeps the
// program from it: its reads and writes fail on their own.
TEST(FolderLock, AMissingFolderIsUnavailableNotHeldElsewhere) {
  test_support::TempFolder tmp;
  const FolderLock lock(tmp.path() / "missing");
  EXPECT_EQ(lock.state(), State::Unavailable);
  EXPECT_TRUE(lock.Ours());
  EXPECT_TRUE(lock.Identity().empty());
}

}  // namespace
