// The read-only attribute is the mark of a taken-in file; every other attribute bit a
// file carries must survive marking and unmarking it.

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// Comparisons go through this mask because a file with none of these bits reports
// FILE_ATTRIBUTE_NORMAL, which disappears once another bit is set. Unmasked, a plain file would
// seem to lose a bit when marked.
constexpr DWORD kOwnBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_ARCHIVE;

class Win32ReadOnlyMarkTest : public ::testing::TestWithParam<DWORD> {};

TEST_P(Win32ReadOnlyMarkTest, RoundTripKeepsTheOtherBits) {
  TempFolder folder;
  std::string file = folder.File("plan.xls");
  WriteFile(file, "content");
  GiveAttributes(file, GetParam());
  // For the FILE_ATTRIBUTE_NORMAL case this is 0, as that bit lies outside the mask; marking must
  // then give the read-only bit alone, and unmarking 0 again. No parameter carries the read-only
  // bit, so the final check can expect a writable file.
  DWORD before = AttributesOf(file) & kOwnBits;

  ASSERT_TRUE(platform::SetReadOnly(file).ok());
  EXPECT_EQ(before | FILE_ATTRIBUTE_READONLY, AttributesOf(file) & kOwnBits);
  EXPECT_FALSE(platform::IsWritable(file));

  ASSERT_TRUE(platform::SetWritable(file).ok());
  EXPECT_EQ(before, AttributesOf(file) & kOwnBits);
  EXPECT_TRUE(platform::IsWritable(file));
}

INSTANTIATE_TEST_SUITE_P(Attributes, Win32ReadOnlyMarkTest,
                         ::testing::Values(FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_HIDDEN,
                                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN),
                         [](const auto& info) { return AttributeNames(info.param); });

TEST(Win32ReadOnlyMarkTest, IsEnforcedForThisUser) {
  // The premise of every read-only test here: as root, Wine lets writes through.
  TempFolder folder;
  std::string file = folder.File("marked.txt");
  WriteFile(file, "content");
  ASSERT_TRUE(platform::SetReadOnly(file).ok());
  HANDLE handle =
      CreateFileW(Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // The check is nonfatal on purpose: a fatal one would leave the test before a handle opened by
  // surprise is closed.
  EXPECT_EQ(INVALID_HANDLE_VALUE, handle) << "a read-only file opened for writing";
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

TEST(Win32FileStatusTest, GivesTheRealBitsAndWholeSeconds) {
  TempFolder folder;
  std::string file = folder.File("status.txt");
  WriteFile(file, "12345");
  // Times go on after the content, since a write renews the modification time. The last one stops
  // one tick short of a full second, 9,999,999 of 10,000,000, so a reader that rounds would give
  // 1,234,567,891 instead of the 1,234,567,890 expected below.
  GiveTimes(file, {FileTimeOf(1'000'000'000, 5'000'000), FileTimeOf(1'100'000'000, 1),
                   FileTimeOf(1'234'567'890, 9'999'999)});
  GiveAttributes(file, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);

  std::optional<platform::FileStatus> status = platform::ReadFileStatus(file);
  ASSERT_TRUE(status.has_value());
  // Where the file system keeps a creation time of its own (not under Wine).
  if (TimesOf(file).created == FileTimeOf(1'000'000'000, 5'000'000)) {
    EXPECT_EQ(1'000'000'000, status->created);
  }
  EXPECT_EQ(1'100'000'000, status->accessed);
  EXPECT_EQ(1'234'567'890, status->modified);
  EXPECT_EQ(5u, status->size);
  // The mask is in Win32 bits and the expected value in the platform's constants, so this also
  // ties those constants to the Win32 values.
  EXPECT_EQ(static_cast<unsigned>(platform::kAttrHidden | platform::kAttrArchive |
                                  platform::kAttrReadOnly),
            status->attributes & kOwnBits);

  std::optional<platform::FileStatus> ofFolder = platform::ReadFileStatus(folder.path().string());
  ASSERT_TRUE(ofFolder.has_value());
  EXPECT_NE(0u, ofFolder->attributes & platform::kAttrDirectory);
}

}  // namespace
}  // namespace ruduvive::testing
