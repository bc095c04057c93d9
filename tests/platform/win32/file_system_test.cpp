// Windows forms of the working area's paths, and files that Windows treats specially:
// hidden ones, read-only ones and ones another process holds open.

#include <gtest/gtest.h>

#include "child_process.h"
#include "file_fixture.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(Win32FolderTest, CreatesFoldersGivenWithTrailingBackslashes) {
  TempFolder folder;
  CurrentDirectoryGuard inside(folder.path());
  // The parent has to come first, because the next call makes a folder inside it. Asking for the
  // same folder again returns false: true means that this call made it.
  EXPECT_TRUE(platform::CreateFolder(".\\KUV\\"));
  EXPECT_TRUE(platform::CreateFolder(".\\KUV\\BACKUP\\"));
  EXPECT_FALSE(platform::CreateFolder(".\\KUV\\"));
  EXPECT_NE(0u, AttributesOf(folder.File("KUV\\BACKUP")) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Win32FolderTest, PlainFileInTheWayIsNoFolder) {
  TempFolder folder;
  CurrentDirectoryGuard inside(folder.path());
  WriteFile(folder.File("KUV"), "");
  EXPECT_FALSE(platform::CreateFolder(".\\KUV\\"));
  // The parent name belongs to a file here, so nothing can be created beneath it either.
  EXPECT_FALSE(platform::CreateFolder(".\\KUV\\BACKUP\\"));
}

TEST(Win32WriteInPlaceTest, EmptiesAndRewritesAHiddenFile) {
  TempFolder folder;
  std::string file = folder.File("include.txt");
  WriteFile(file, "a longer content than the new one");
  // CreateFileW with CREATE_ALWAYS is refused on a hidden file unless the hidden bit is passed
  // along, so a plain create-and-truncate would fail here. The new text has 5 bytes against 33 old
  // ones, so a missing truncation would show as a leftover tail.
  GiveAttributes(file, FILE_ATTRIBUTE_HIDDEN);
  platform::OsStatus status = platform::WriteFileInPlace(file, "new\r\n");
  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new\r\n", ReadFile(file));
}

TEST(Win32ReplaceFileContentTest, KeepsTheTargetsHiddenBit) {
  TempFolder folder;
  std::string file = folder.File("include.txt");
  WriteFile(file, "old");
  GiveAttributes(file, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  platform::OsStatus status = platform::ReplaceFileContent(file, "new");
  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new", ReadFile(file));
  // A file renamed over the target brings its own attributes with it, so the hidden bit survives
  // only if it is carried across. Archive is left unchecked.
  EXPECT_NE(0u, AttributesOf(file) & FILE_ATTRIBUTE_HIDDEN);
}

TEST(Win32ReplaceFileContentTest, ClearsAReadOnlyStaleTemporary) {
  TempFolder folder;
  std::string file = folder.File("include.txt");
  std::string stale = folder.File(".include.txt.tmp");
  WriteFile(file, "old");
  WriteFile(stale, "torn");
  // Windows refuses to open a read-only file for writing or to delete it, so a temporary left by
  // an interrupted run would block each later replacement unless its mark is cleared. AttributesOf
  // must find no such file afterwards.
  GiveAttributes(stale, FILE_ATTRIBUTE_READONLY);
  platform::OsStatus status = platform::ReplaceFileContent(file, "new");
  ASSERT_TRUE(status.ok()) << status.Describe();
  EXPECT_EQ("new", ReadFile(file));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(stale));
}

// An editor or a viewer holding the include file: the rename over it is refused, and
// the old content stays whole, with no temporary left behind.
TEST(Win32ReplaceFileContentTest, TargetHeldOpenFailsAndKeepsTheOldContent) {
  TempFolder folder;
  std::string file = folder.File("include.txt");
  WriteFile(file, "old");
  {
    // Read and write sharing lets others open the file, but the missing FILE_SHARE_DELETE blocks a
    // rename over it. The failure therefore comes after the opening stage, and FailedAtOpen must
    // be false.
    FileHolder holder(file, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(holder.holding());
    platform::OsStatus status = platform::ReplaceFileContent(file, "new");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(platform::FailedAtOpen(status)) << status.Describe();
  }
  EXPECT_EQ("old", ReadFile(file));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(folder.File(".include.txt.tmp")));
}

TEST(Win32ReplaceFileContentTest, ReadOnlyTargetFailsAtOpen) {
  TempFolder folder;
  std::string file = folder.File("include.txt");
  WriteFile(file, "old");
  GiveAttributes(file, FILE_ATTRIBUTE_READONLY);
  platform::OsStatus status = platform::ReplaceFileContent(file, "new");
  // Unlike a target held by another process, a read-only one has to be reported as a failure at
  // open, so callers can tell the two apart.
  EXPECT_TRUE(platform::FailedAtOpen(status)) << status.Describe();
  // DeleteFileW refuses a read-only file, so clearing the mark leaves this one removable when the
  // test ends.
  GiveAttributes(file, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("old", ReadFile(file));
}

// Japanese names must reach the file system whole; Wine keeps them only under a UTF-8
// locale, so this also guards the test set-up.
TEST(Win32JapaneseNameTest, IsListedAsWritten) {
  TempFolder folder;
  const std::string name = reinterpret_cast<const char*>(u8"ﾌｧｲﾙ名.txt");
  ASSERT_TRUE(platform::WriteFileInPlace(folder.File(name), "x").ok());
  WIN32_FIND_DATAW found;
  // The name is taken from the directory listing, because opening the file again would succeed
  // even if the name had been altered the same way both times. The pattern itself is ASCII, and
  // the test writes a single file, so the first match is the one wanted.
  HANDLE search = FindFirstFileW(Wide(folder.File("*.txt")).c_str(), &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  FindClose(search);
  EXPECT_EQ(Wide(name), std::wstring(found.cFileName));
  EXPECT_TRUE(platform::ReadFileStatus(folder.File(name)).has_value());
}

}  // namespace
}  // namespace ruduvive::testing
