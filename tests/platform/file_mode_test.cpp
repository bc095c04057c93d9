/*
 * Sets and clears the read-only mark and checks each step through two probes, IsWritable and the
 * attribute bits of ReadFileStatus. Both must agree after every change, and the content must
 * survive it.
 */
#include "platform/file_mode.h"

#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_status.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

bool CarriesReadOnlyMark(const std::string& path) {
  auto status = platform::ReadFileStatus(path);
  // A path without a status also yields false, so a false result alone does not prove that the
  // file exists.
  return status && (status->attributes & platform::kAttrReadOnly) != 0;
}

TEST(ReadOnlyMarkTest, RoundTripsAndKeepsTheContent) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "content");
  ASSERT_TRUE(platform::IsWritable(file));
  ASSERT_FALSE(CarriesReadOnlyMark(file));

  platform::OsStatus marked = platform::SetReadOnly(file);
  ASSERT_TRUE(marked) << marked.Describe();
  EXPECT_FALSE(platform::IsWritable(file));
  EXPECT_TRUE(CarriesReadOnlyMark(file));

  platform::OsStatus released = platform::SetWritable(file);
  ASSERT_TRUE(released) << released.Describe();
  EXPECT_TRUE(platform::IsWritable(file));
  EXPECT_FALSE(CarriesReadOnlyMark(file));
  EXPECT_EQ(ReadFile(file), "content");
}

// Both setters are idempotent: asking for the state a file already has counts as success, so
// callers need not probe first.
TEST(ReadOnlyMarkTest, MarkingTwiceOrReleasingAWritableFileSucceeds) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  WriteFile(file, "content");

  EXPECT_TRUE(platform::SetWritable(file));
  EXPECT_TRUE(platform::IsWritable(file));
  EXPECT_TRUE(platform::SetReadOnly(file));
  EXPECT_TRUE(platform::SetReadOnly(file));
  EXPECT_FALSE(platform::IsWritable(file));
}

TEST(ReadOnlyMarkTest, MissingFileFails) {
  TempFolder temp;
  std::string missing = temp.File("missing.xls");

  EXPECT_FALSE(platform::SetReadOnly(missing));
  EXPECT_FALSE(platform::SetWritable(missing));
  // False here means "cannot be written", not "is marked read-only"; a caller that needs to tell
  // the two apart must check existence as well.
  EXPECT_FALSE(platform::IsWritable(missing));
  EXPECT_FALSE(Exists(missing));
}

}  // namespace
}  // namespace ruduvive::testing
