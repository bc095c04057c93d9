// A copy bears the source's three times and attribute bits, and a destination that
// Windows would not let us overwrite stays exactly as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "child_process.h"
#include "file_fixture.h"
#include "platform/file_copy.h"
#include "platform/path_text.h"
#include "platform/win32/os_calls.h"
#include "support/fail_call.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

constexpr DWORD kOwnBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_ARCHIVE;

class Win32CopyStatusTest : public ::testing::TestWithParam<DWORD> {};

// Times with sub-second parts, which the copy keeps exactly; a read-only source gives
// a read-only copy, so its times must be set before its attributes.
TEST_P(Win32CopyStatusTest, CarriesTimesAndAttributes) {
  TempFolder folder;
  std::string from = folder.File("source.xls");
  std::string to = folder.File("copy.xls");
  WriteFile(from, "source content");
  WriteFile(to, "an older, longer destination");
  FileTimes times{FileTimeOf(1'000'000'000, 1'234'567), FileTimeOf(1'200'000'000, 7),
                  FileTimeOf(1'100'000'000, 9'999'999)};
  GiveTimes(from, times);
  GiveAttributes(from, GetParam());

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);
  ASSERT_TRUE(status.ok()) << status.Describe();

  GiveAttributes(from, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetParam(), AttributesOf(to) & kOwnBits);
  FileTimes copied = TimesOf(to);
  // Compared with what the source reports: Wine keeps no creation time of its own.
  EXPECT_TRUE(copied.created == TimesOf(from).created);
  EXPECT_TRUE(copied.accessed == times.accessed);
  EXPECT_TRUE(copied.modified == times.modified);
  EXPECT_EQ("source content", ReadFile(to));
}

INSTANTIATE_TEST_SUITE_P(Attributes, Win32CopyStatusTest,
                         ::testing::Values(FILE_ATTRIBUTE_ARCHIVE,
                                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN,
                                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                               FILE_ATTRIBUTE_READONLY),
                         [](const auto& info) { return AttributeNames(info.param); });

// A new copy of a read-only file (a backup of a work copy the user has marked) still
// gets the source's times.
TEST(Win32CopyStatusTest, ANewCopyOfAReadOnlyFileGetsItsTimesAndMark) {
  TempFolder folder;
  std::string from = folder.File("marked.xls");
  std::string to = folder.File("backup.xls");
  WriteFile(from, "content");
  FileTimes times{FileTimeOf(1'000'000'000), FileTimeOf(1'200'000'000), FileTimeOf(1'100'000'000)};
  GiveTimes(from, times);
  GiveAttributes(from, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);

  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE),
            AttributesOf(to) & kOwnBits);
  EXPECT_TRUE(TimesOf(to).modified == times.modified);
  EXPECT_TRUE(TimesOf(to).accessed == times.accessed);
  EXPECT_EQ("content", ReadFile(to));
}

TEST(Win32CopyStatusTest, ReadOnlyDestinationFailsUnchanged) {
  TempFolder folder;
  std::string from = folder.File("source.xls");
  std::string to = folder.File("taken.xls");
  WriteFile(from, "new");
  WriteFile(to, "old");
  FileTimes times{FileTimeOf(1'000'000'000), FileTimeOf(1'000'000'000), FileTimeOf(1'000'000'000)};
  GiveTimes(to, times);
  GiveAttributes(to, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  DWORD before = AttributesOf(to);

  EXPECT_FALSE(platform::CopyFileWithStatus(from, to).ok());

  EXPECT_EQ(before, AttributesOf(to));
  EXPECT_TRUE(TimesOf(to).modified == times.modified);
  GiveAttributes(to, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("old", ReadFile(to));
}

// CopyFileExW refuses to replace a hidden or system file, though neither is a read-only
// mark; the copy must replace it as it replaces any writable file.
class Win32CopyOverMarkedTest : public ::testing::TestWithParam<DWORD> {};

TEST_P(Win32CopyOverMarkedTest, ReplacesAWritableDestinationWhateverItsOtherBits) {
  TempFolder folder;
  std::string from = folder.File("source.xls");
  std::string to = folder.File("shared.xls");
  WriteFile(from, "new");
  WriteFile(to, "old and longer");
  GiveAttributes(to, GetParam());

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);

  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new", ReadFile(to));
  EXPECT_EQ(AttributesOf(from) & kOwnBits, AttributesOf(to) & kOwnBits);
}

INSTANTIATE_TEST_SUITE_P(Attributes, Win32CopyOverMarkedTest,
                         ::testing::Values(FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                               FILE_ATTRIBUTE_ARCHIVE),
                         [](const auto& info) { return AttributeNames(info.param); });

TEST(Win32CopyStatusTest, DestinationHeldByAnotherProcessFailsUnchanged) {
  TempFolder folder;
  std::string from = folder.File("source.xls");
  std::string to = folder.File("open.xls");
  WriteFile(from, "new");
  WriteFile(to, "old");
  {
    FileHolder holder(to, FILE_SHARE_READ);
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(platform::CopyFileWithStatus(from, to).ok());
  }
  EXPECT_EQ("old", ReadFile(to));
}

std::set<std::string> NamesIn(const TempFolder& folder) {
  std::set<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
    auto u8 = entry.path().filename().u8string();
    names.emplace(u8.begin(), u8.end());
  }
  return names;
}

// What Windows documents for a failure with ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the
// replaced file already under the backup name, the replacement still under its own.
BOOL WINAPI ReplaceThatStopsHalfway(LPCWSTR replaced, LPCWSTR, LPCWSTR backup, DWORD, LPVOID,
                                    LPVOID) {
  if (backup == nullptr || !MoveFileExW(replaced, backup, 0)) return FALSE;
  SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
  return FALSE;
}

// The replace moves the old file under a backup name of ours and removes it once the
// copy is in place; a replace that fails halfway puts the old file back, mark and all.
TEST(Win32ReplaceFromCopyTest, LeavesNoBackupAndUndoesAReplaceThatStoppedHalfway) {
  TempFolder folder;
  std::string from = folder.File("work.xls");
  std::string to = folder.File("shared.xls");
  WriteFile(from, "new");
  WriteFile(to, "old");
  GiveAttributes(to, FILE_ATTRIBUTE_READONLY);
  {
    ReplaceCall halfway(platform::win32::Os().ReplaceFileW, ReplaceThatStopsHalfway);
    EXPECT_FALSE(platform::ReplaceFileFromCopy(from, to).ok());
  }
  EXPECT_EQ("old", ReadFile(to));
  EXPECT_NE(0u, AttributesOf(to) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"work.xls", "shared.xls"}));

  platform::OsStatus status = platform::ReplaceFileFromCopy(from, to);

  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new", ReadFile(to));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"work.xls", "shared.xls"}));
}

// A file under the backup name (an old version whose removal failed, or one the start
// could not place) is never overwritten: the replace goes on without a backup name.
TEST(Win32ReplaceFromCopyTest, LeavesAFileUnderTheBackupNameAlone) {
  TempFolder folder;
  std::string from = folder.File("work.xls");
  std::string to = folder.File("shared.xls");
  std::string backup = platform::ReplacedBackupFor(to);
  WriteFile(from, "new");
  WriteFile(to, "old");
  WriteFile(backup, "somebody's");

  platform::OsStatus status = platform::ReplaceFileFromCopy(from, to);

  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new", ReadFile(to));
  EXPECT_EQ("somebody's", ReadFile(backup));
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"work.xls", "shared.xls", "shared.xlskuvold.bak"}));
}

}  // namespace
}  // namespace ruduvive::testing
