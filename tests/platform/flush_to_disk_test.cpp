#include <gtest/gtest.h>

#include "platform/flush_to_disk.h"
#include "platform/file_fixtures.h"
#include "platform/file_mode.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// A backup or a returned file is flushed before the other copy is deleted; a copy that
// carries the read-only mark of its source must flush as well as any other, and keep
// its mark.
TEST(FlushToDiskTest, FlushesWritableAndReadOnlyFilesAndKeepsTheMark) {
  TempFolder temp;
  std::string writable = temp.File("plan.xls");
  std::string marked = temp.File("marked.xls");
  WriteFile(writable, "content");
  WriteFile(marked, "content");
  ASSERT_TRUE(platform::SetReadOnly(marked));

  platform::OsStatus plain = platform::FlushToDisk(writable);
  EXPECT_TRUE(plain) << plain.Describe();
  platform::OsStatus readOnly = platform::FlushToDisk(marked);
  EXPECT_TRUE(readOnly) << readOnly.Describe();

  EXPECT_FALSE(platform::IsWritable(marked));
  EXPECT_EQ(ReadFile(marked), "content");
  EXPECT_FALSE(platform::FlushToDisk(temp.File("missing.xls")));
}

}  // namespace
}  // namespace ruduvive::testing
