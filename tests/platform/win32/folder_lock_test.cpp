// The working area's lock is seen by every other process for exactly as long as the
// process that took it runs, and leaves no file behind.

#include <gtest/gtest.h>

#include "child_process.h"
#include "platform/file_fixtures.h"
#include "platform/folder_lock.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using State = platform::FolderLock::State;

std::wstring WideOf(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length) - 1);
  return wide;
}

TEST(Win32FolderLockTest, AnotherProcessHoldsItUntilItEnds) {
  TempFolder temp;
  // Without a trailing separator, which would escape the quote on the child's command line.
  std::string folder = temp.File("");
  folder.pop_back();
  {
    NamedEvent ready;
    NamedEvent release;
    ChildProcess first({L"lock", WideOf(folder), ready.name(), release.name()});
    ASSERT_TRUE(first.WaitFor(ready));
    {
      platform::FolderLock second(folder);
      EXPECT_EQ(second.state(), State::kHeldElsewhere) << second.status().Describe();
      // The lock file's owner tells whose it is; the process stays untold.
      EXPECT_TRUE(second.holder().userKnown);
      EXPECT_TRUE(second.holder().sameUser) << second.holder().user;
      EXPECT_EQ(second.holder().pid, 0);
    }
    release.Set();
    EXPECT_EQ(kGuardExitBase + static_cast<int>(State::kHeld), first.Finish());
  }
  EXPECT_FALSE(Exists(temp.File(platform::kLockFileName)));
  platform::FolderLock after(folder);
  EXPECT_EQ(after.state(), State::kHeld) << after.status().Describe();
}

// A file of that name that this user may not open (read-only, here) is no lock: the
// failure is reported, never taken for another desk or passed over.
TEST(Win32FolderLockTest, ALockFileThatCannotBeOpenedIsAFailure) {
  TempFolder temp;
  const std::string lockFile = temp.File(platform::kLockFileName);
  WriteFile(lockFile, "");
  ASSERT_TRUE(SetFileAttributesW(WideOf(lockFile).c_str(), FILE_ATTRIBUTE_READONLY));

  platform::FolderLock lock(temp.File(""));

  EXPECT_EQ(lock.state(), State::kFailed);
  EXPECT_FALSE(lock.status().ok());
  SetFileAttributesW(WideOf(lockFile).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace ruduvive::testing
