#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// The files removed are the desk's own work copies, once they are backed up or returned;
// one the user has marked read-only is removed all the same, on every platform.
TEST(RemoveFileTest, RemovesWritableAndReadOnlyFilesButNoFolder) {
  TempFolder temp;
  std::string writable = temp.File("plan.xls");
  std::string marked = temp.File("marked.xls");
  std::string folder = temp.File("share");
  WriteFile(writable, "content");
  WriteFile(marked, "content");
  ASSERT_TRUE(platform::SetReadOnly(marked));
  ASSERT_TRUE(platform::CreateFolder(folder));

  platform::OsStatus plain = platform::RemoveFile(writable);
  EXPECT_TRUE(plain) << plain.Describe();
  platform::OsStatus readOnly = platform::RemoveFile(marked);
  EXPECT_TRUE(readOnly) << readOnly.Describe();
  EXPECT_FALSE(Exists(writable));
  EXPECT_FALSE(Exists(marked));

  EXPECT_FALSE(platform::RemoveFile(folder));
  EXPECT_TRUE(Exists(folder));
  EXPECT_FALSE(platform::RemoveFile(temp.File("missing.xls")));
}

}  // namespace
}  // namespace ruduvive::testing
