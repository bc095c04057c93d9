/*
 * Checks what ReadFileStatus reports for a plain file, a folder and a read-only file, and that a
 * path with nothing behind it gives an empty result instead of a zeroed status.
 */
#include "platform/file_status.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_fixtures.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using namespace platform;

TEST(FileStatusTest, DescribesAFile) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "12345");

  auto status = ReadFileStatus(file);

  ASSERT_TRUE(status);
  EXPECT_EQ(status->size, 5u);
  // One mask tests four bits at once; other attribute bits may be set without failing the test.
  EXPECT_EQ(status->attributes & (kAttrDirectory | kAttrReadOnly | kAttrSystem | kAttrVolume), 0u);
  EXPECT_GT(status->modified, 0);
}

TEST(FileStatusTest, MarksAFolderAndAReadOnlyFile) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string folder = temp.File("share");
  WriteFile(file, "x");
  // The mark is put on through std::filesystem, so reading it back does not depend on the platform
  // setters.
  RemoveWriteBits(file);
  std::filesystem::create_directory(PathOf(folder));

  EXPECT_NE(ReadFileStatus(folder)->attributes & kAttrDirectory, 0u);
  EXPECT_NE(ReadFileStatus(file)->attributes & kAttrReadOnly, 0u);
  EXPECT_EQ(ReadFileStatus(file)->attributes & kAttrDirectory, 0u);
}

TEST(FileStatusTest, MissingOrEmptyPathHasNoStatus) {
  TempFolder temp;
  EXPECT_FALSE(ReadFileStatus(temp.File("missing.xls")));
  EXPECT_FALSE(ReadFileStatus(""));
}

}  // namespace
}  // namespace ruduvive::testing
