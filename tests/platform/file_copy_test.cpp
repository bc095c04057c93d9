/*
 * Runs CopyFileWithStatus on real files and judges it by what is left on disk. The fixture
 * supplies two paths in one temporary folder and creates neither file, so each test writes just
 * the ones its case needs. Successful copies must match in content, and refused ones must leave
 * the destination as it was.
 */
#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// Bytes that a text-mode or truncating copy would get wrong, longer than any one buffer.
std::string AwkwardContent() {
  std::string content("line one\r\nline two\n\0\x80\xff\x1a", 22);
  content.reserve(3 * 1024 * 1024);
  // The size ends 7 bytes past 3 MiB, so a copy working in round blocks must handle a short last
  // one. The i >> 9 term changes the pattern every 512 bytes, so neighbouring blocks differ.
  for (int i = 0; content.size() < 3 * 1024 * 1024 + 7; ++i)
    content.push_back(static_cast<char>((i * 131) ^ (i >> 9)));
  return content;
}

class CopyTest : public ::testing::Test {
 protected:
  // Must stay declared before the two paths, whose initialisers call it.
  TempFolder temp;
  std::string from = temp.File("plan.xls");
  std::string to = temp.File("copy.xls");
};

TEST_F(CopyTest, CarriesContentAndModificationTime) {
  const std::string content = AwkwardContent();
  WriteFile(from, content);
  AgeFile(from);

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);

  ASSERT_TRUE(status) << status.Describe();
  EXPECT_EQ(ReadFile(to), content);
  // The source was aged by three days, so a copy stamped with the current time cannot match.
  EXPECT_EQ(platform::ReadFileStatus(to)->modified, platform::ReadFileStatus(from)->modified);
  EXPECT_TRUE(platform::IsWritable(to));
}

TEST_F(CopyTest, CopiesAnEmptyFile) {
  WriteFile(from, "");
  WriteFile(to, "old content");

  ASSERT_TRUE(platform::CopyFileWithStatus(from, to));
  EXPECT_EQ(ReadFile(to), "");
}

TEST_F(CopyTest, ReplacesALongerWritableDestination) {
  WriteFile(from, "new");
  WriteFile(to, "a much longer old content that must not survive");

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);

  ASSERT_TRUE(status) << status.Describe();
  EXPECT_EQ(ReadFile(to), "new");
}

TEST_F(CopyTest, LeavesAReadOnlyDestinationUnchanged) {
  WriteFile(from, "new");
  WriteFile(to, "old");
  AgeFile(to, 5);
  RemoveWriteBits(to);
  auto before = platform::ReadFileStatus(to);

  // The mark alone must cause the refusal, since the source exists and is readable.
  EXPECT_FALSE(platform::CopyFileWithStatus(from, to));

  EXPECT_EQ(ReadFile(to), "old");
  auto after = platform::ReadFileStatus(to);
  EXPECT_EQ(after->modified, before->modified);
  EXPECT_FALSE(platform::IsWritable(to));
}

TEST_F(CopyTest, MissingSourceFailsAndTouchesNothing) {
  EXPECT_FALSE(platform::CopyFileWithStatus(from, to));
  EXPECT_FALSE(Exists(to));

  // Second round with an existing destination, which would be lost if it were emptied before the
  // source is found missing.
  WriteFile(to, "kept");
  EXPECT_FALSE(platform::CopyFileWithStatus(from, to));
  EXPECT_EQ(ReadFile(to), "kept");
}

TEST_F(CopyTest, RefusesToCopyAFileOntoItself) {
  WriteFile(from, "the only copy");

  EXPECT_FALSE(platform::CopyFileWithStatus(from, from));
  EXPECT_EQ(ReadFile(from), "the only copy");
}

}  // namespace
}  // namespace ruduvive::testing
