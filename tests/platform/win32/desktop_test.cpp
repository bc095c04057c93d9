// The small services that Windows answers for itself: local time and the shell.

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/local_time.h"
#include "platform/shell_open.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// Seconds are left out, as two readings of the clock are never quite simultaneous.
bool SameMinute(const platform::LocalTime& ours, const SYSTEMTIME& system) {
  return ours.year == system.wYear && ours.month == system.wMonth && ours.day == system.wDay &&
         ours.hour == system.wHour && ours.minute == system.wMinute;
}

// The system clock is read on both sides of ours, because the minute can turn in between: with
// 12:59 before and 13:00 after, either answer is right.
TEST(Win32LocalTimeTest, AgreesWithTheSystemClock) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  platform::LocalTime now = platform::ToLocalTime(platform::CurrentTime());
  SYSTEMTIME after;
  GetLocalTime(&after);
  EXPECT_TRUE(SameMinute(now, before) || SameMinute(now, after))
      << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute;
}

TEST(Win32ShellOpenTest, MissingFileIsRefused) {
  TempFolder folder;
  EXPECT_EQ(platform::ShellOpen(folder.File("no such file.txt")), platform::OpenResult::kNotOpened);
}

// A batch file opens in the command interpreter, whose exit code is the batch's: one that
// fails at once is told from one that ends well.
TEST(Win32ShellOpenTest, AProgramThatFailsAtOnceIsToldApart) {
  TempFolder folder;
  WriteFile(folder.File("fails.cmd"), "@exit /b 3\r\n");
  WriteFile(folder.File("ends-well.cmd"), "@exit /b 0\r\n");
  EXPECT_EQ(platform::ShellOpen(folder.File("fails.cmd")), platform::OpenResult::kProgramFailed);
  EXPECT_EQ(platform::ShellOpen(folder.File("ends-well.cmd")), platform::OpenResult::kStarted);
}

}  // namespace
}  // namespace ruduvive::testing
