#include "store/file_tool.h"

#include <gtest/gtest.h>

#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "store/store_test_support.h"

namespace ruduvive::testing {
namespace {

// The primitives keep the platform's meaning: a status that is true on success, and a
// probe that says kInUse only for a file that cannot be renamed.
TEST_F(InFreshDirectory, FileToolResultsReadTheRightWayRound) {
  CFileTool tool;
  WriteFile("source.txt", "content");
  EXPECT_TRUE(tool.CopyWithStatus("source.txt", "copy.txt"));
  EXPECT_EQ(ReadFile("copy.txt"), "content");
  EXPECT_FALSE(tool.CopyWithStatus("missing.txt", "copy2.txt"));

  EXPECT_TRUE(platform::SetReadOnly("copy.txt"));
  EXPECT_FALSE(platform::IsWritable("copy.txt"));
  WriteFile("source.txt", "changed");
  EXPECT_FALSE(tool.CopyWithStatus("source.txt", "copy.txt"));
  EXPECT_TRUE(platform::SetWritable("copy.txt"));
  EXPECT_TRUE(platform::IsWritable("copy.txt"));

  EXPECT_FALSE(platform::SetReadOnly("missing.txt"));
  EXPECT_FALSE(platform::SetWritable("missing.txt"));
  EXPECT_FALSE(platform::IsWritable("missing.txt"));

  EXPECT_EQ(ProbeRename("copy.txt", std::string("copy.txt") + kProbeName),
            platform::ProbeResult::kFree);
  EXPECT_EQ(ProbeRename("missing.txt", std::string("missing.txt") + kProbeName),
            platform::ProbeResult::kInUse);

  EXPECT_TRUE(platform::WriteFileInPlace("copy.txt", ""));
  EXPECT_EQ(ReadFile("copy.txt"), "");
  EXPECT_TRUE(platform::RemoveFile("copy.txt"));
  EXPECT_FALSE(Exists("copy.txt"));
}

}  // namespace
}  // namespace ruduvive::testing
