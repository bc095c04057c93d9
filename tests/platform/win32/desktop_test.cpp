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

// The path lies in a fresh temporary folder, so nothing can exist there to be opened.
TEST(Win32ShellOpenTest, MissingFileIsRefused) {
  TempFolder folder;
  EXPECT_FALSE(platform::ShellOpen(folder.File("no such file.txt")));
}

}  // namespace
}  // namespace ruduvive::testing
