// The working area's lock on POSIX: another process holds it until it ends; where the
// file system locks no folder (NFS refuses a descriptor not open for writing), the lock
// file in the folder stands in, and one that cannot be used is a failure, never ignored.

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

TEST(FolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
  TempFolder temp;
  const std::string folder = temp.File("");
  pid_t holder =
      ForkHolder([&] { return (new platform::FolderLock(folder))->state() == State::kHeld; });
  ASSERT_GT(holder, 0);

  EXPECT_EQ(platform::FolderLock(folder).state(), State::kHeldElsewhere);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(platform::FolderLock(folder).state(), State::kHeld);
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

TEST_F(NfsFolderLockTest, ALockFileThatCannotBeUsedIsAFailure) {
  const std::string target = temp_.File("target");
  for (const char* planted : {"link", "fifo"}) {
    SCOPED_TRACE(planted);
    std::filesystem::remove(lockFile_);
    if (std::string(planted) == "link") {
      std::filesystem::create_symlink(target, lockFile_);
    } else {
      ASSERT_EQ(mkfifo(lockFile_.c_str(), 0600), 0);
    }

    platform::FolderLock lock(folder_);

    EXPECT_EQ(lock.state(), State::kFailed);
    EXPECT_FALSE(lock.status().ok());
    EXPECT_FALSE(Exists(target)) << "the lock followed a link";
  }
}

}  // namespace
}  // namespace ruduvive::testing
