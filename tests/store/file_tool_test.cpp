#include "store/file_tool.h"

#include <gtest/gtest.h>

#include "store/store_test_support.h"

namespace ruduvive::testing {
namespace {

// The wrappers keep the platform's meaning and speak in 0 / -1 and "in use".
TEST_F(InFreshDirectory, FileToolResultsFollowThePlatform) {
  CFileTool tool;
  WriteFile("source.txt", "content");
  EXPECT_EQ(tool.CopyWithStatus("source.txt", "copy.txt"), 0);
  EXPECT_EQ(ReadFile("copy.txt"), "content");
  EXPECT_EQ(tool.CopyWithStatus("missing.txt", "copy2.txt"), -1);

  EXPECT_EQ(SetReadOnly("copy.txt"), 0);
  EXPECT_FALSE(IsWritable("copy.txt"));
  WriteFile("source.txt", "changed");
  EXPECT_EQ(tool.CopyWithStatus("source.txt", "copy.txt"), -1);
  EXPECT_EQ(SetWritable("copy.txt"), 0);
  EXPECT_TRUE(IsWritable("copy.txt"));

  EXPECT_EQ(SetReadOnly("missing.txt"), -1);
  EXPECT_EQ(SetWritable("missing.txt"), -1);
  EXPECT_FALSE(IsWritable("missing.txt"));

  EXPECT_FALSE(ProbeRename("copy.txt", "copy.txtkuvname.ren"));
  EXPECT_TRUE(ProbeRename("missing.txt", "missing.txtkuvname.ren"));
}

}  // namespace
}  // namespace ruduvive::testing
