// The working area's lock on POSIX: the user's own lock file, held by another process until
// it ends, whose holder is named; the folder's own lock, which another user may take and
// which is then passed over, while a process of this user holding it keeps the desk out;
// NFS, which refuses a folder not open for writing; and what may stand under the lock
// file's name instead of a lock file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/folder_lock.h"
#include "platform/posix/os_calls.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/posix/child_process.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using State = platform::FolderLock::State;

// Whether another process may flock the folder now, as an older desk would.
bool FolderIsFree(const std::string& folder) {
  return RunForOutput({"/usr/bin/flock", "-n", folder, "echo", "free"}) == "free";
}

TEST(FolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
  TempFolder temp;
  const std::string folder = temp.File("");
  pid_t holder =
      ForkHolder([&] { return (new platform::FolderLock(folder))->state() == State::kHeld; });
  ASSERT_GT(holder, 0);

  platform::FolderLock refused(folder);
  EXPECT_EQ(refused.state(), State::kHeldElsewhere);
  EXPECT_EQ(refused.holder().pid, holder);
  EXPECT_TRUE(refused.holder().userKnown);
  EXPECT_TRUE(refused.holder().sameUser);
  EXPECT_FALSE(refused.holder().program.empty());
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(platform::FolderLock(folder).state(), State::kHeld);
}

// The lock file belongs to the user and nobody else may open it.
TEST(FolderLockTest, TheLockFileIsTheUsersAlone) {
  TempFolder temp;
  const std::string lockFile = temp.File(platform::kLockFileName);
  WriteFile(lockFile, "");
  ASSERT_EQ(chmod(lockFile.c_str(), 0644), 0);

  platform::FolderLock lock(temp.File(""));

  ASSERT_EQ(lock.state(), State::kHeld) << lock.status().Describe();
  struct stat st;
  ASSERT_EQ(stat(lockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "left open to others";
  EXPECT_EQ(st.st_uid, geteuid());
}

// Anybody who may read the folder can flock it, as `flock -n FOLDER sleep 600` does: such
// a lock of another user's is named and passed over, while this user's own process
// holding it (an older desk, which takes only the folder) keeps the desk out.
TEST(FolderLockTest, TheFolderItselfLockedByAnotherUserIsNamedAndPassedOver) {
  TempFolder temp;
  const std::string folder = temp.File("");
  ReadyChild stranger(AsNobody(HoldFlock(folder)));
  ASSERT_TRUE(stranger.ready());

  platform::FolderLock lock(folder);

  ASSERT_EQ(lock.state(), State::kHeld) << lock.status().Describe();
  ASSERT_TRUE(lock.folderHeldBy().has_value());
  EXPECT_EQ(lock.folderHeldBy()->pid, stranger.pid());
  EXPECT_TRUE(lock.folderHeldBy()->userKnown);
  EXPECT_FALSE(lock.folderHeldBy()->sameUser);
  EXPECT_EQ(lock.folderHeldBy()->user, "nobody");
  EXPECT_EQ(lock.folderHeldBy()->program, "python3");
  EXPECT_EQ(platform::FolderLock(folder).state(), State::kHeldElsewhere)
      << "the lock file keeps a second desk out all the same";
}

TEST(FolderLockTest, TheFolderItselfLockedByThisUserKeepsTheDeskOut) {
  TempFolder temp;
  const std::string folder = temp.File("");
  ReadyChild olderDesk(HoldFlock(folder));
  ASSERT_TRUE(olderDesk.ready());

  platform::FolderLock lock(folder);

  EXPECT_EQ(lock.state(), State::kHeldElsewhere);
  EXPECT_EQ(lock.holder().pid, olderDesk.pid());
  EXPECT_TRUE(lock.holder().sameUser);
  olderDesk.Stop();
  EXPECT_EQ(platform::FolderLock(folder).state(), State::kHeld) << "the lock file was let go";
}

// An older desk started later finds the folder locked.
TEST(FolderLockTest, TheFolderItselfIsLockedAsWell) {
  TempFolder temp;
  const std::string folder = temp.File("");
  platform::FolderLock lock(folder);
  ASSERT_EQ(lock.state(), State::kHeld);

  EXPECT_FALSE(FolderIsFree(folder));
}

// What stands under the lock file's name is refused, never followed, waited on or
// taken over, and said what it is.
TEST(FolderLockTest, WhatIsNoLockFileOfTheUsersIsRefused) {
  TempFolder temp;
  const std::string folder = temp.File("");
  const std::string lockFile = temp.File(platform::kLockFileName);
  const std::string target = temp.File("target");
  using Refusal = platform::FolderLock::Refusal;
  const struct {
    const char* planted;
    Refusal refusal;
  } cases[] = {{"link", Refusal::kLink},
               {"fifo", Refusal::kNotAFile},
               {"folder", Refusal::kNotAFile},
               {"another user's file", Refusal::kOthersFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    std::filesystem::remove_all(lockFile);
    const std::string planted = c.planted;
    if (planted == "link") {
      std::filesystem::create_symlink(target, lockFile);
    } else if (planted == "fifo") {
      ASSERT_EQ(mkfifo(lockFile.c_str(), 0600), 0);
    } else if (planted == "folder") {
      std::filesystem::create_directory(lockFile);
    } else {
      WriteFile(lockFile, "");
      ASSERT_EQ(chown(lockFile.c_str(), 65534, 65534), 0);
    }

    platform::FolderLock lock(folder);

    EXPECT_EQ(lock.state(), State::kFailed);
    EXPECT_EQ(lock.refusal(), c.refusal);
    EXPECT_EQ(lock.lockFile(), lockFile);
    if (c.refusal == Refusal::kOthersFile) {
      EXPECT_EQ(lock.fileOwner(), "nobody");
    }
    EXPECT_FALSE(Exists(target)) << "the lock followed a link";
    EXPECT_TRUE(FolderIsFree(folder)) << "the folder was left locked";
  }
}

// As the NFS client does: an exclusive flock on a descriptor not open for writing fails.
int FlockLikeNfs(int fd, int operation) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EBADF;
    return -1;
  }
  return ::flock(fd, operation);
}

class NfsFolderLockTest : public ::testing::Test {
 protected:
  ReplaceCall nfs_{platform::posix::Os().flock, FlockLikeNfs};
  TempFolder temp_;
  const std::string folder_ = temp_.File("");
  const std::string lockFile_ = temp_.File(platform::kLockFileName);
};

TEST_F(NfsFolderLockTest, TheLockFileStandsInForTheFolder) {
  platform::FolderLock first(folder_);
  ASSERT_EQ(first.state(), State::kHeld) << first.status().Describe();
  EXPECT_TRUE(Exists(lockFile_));

  platform::FolderLock second(folder_);
  EXPECT_EQ(second.state(), State::kHeldElsewhere) << second.status().Describe();
}

// An older desk on NFS held the lock file, as this one does.
TEST_F(NfsFolderLockTest, AnOlderDeskHoldingTheLockFileKeepsTheDeskOut) {
  WriteFile(lockFile_, "");
  ASSERT_EQ(chmod(lockFile_.c_str(), 0600), 0);
  ReadyChild olderDesk(HoldFlock(lockFile_));
  ASSERT_TRUE(olderDesk.ready());

  platform::FolderLock lock(folder_);

  EXPECT_EQ(lock.state(), State::kHeldElsewhere);
  EXPECT_EQ(lock.holder().pid, olderDesk.pid());
}

}  // namespace
}  // namespace ruduvive::testing
