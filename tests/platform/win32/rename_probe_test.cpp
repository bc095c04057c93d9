// On Windows the rename itself tells whether another process holds the file: it fails
// while the file is open without delete sharing.

#include <gtest/gtest.h>

#include "child_process.h"
#include "file_fixture.h"
#include "platform/rename_probe.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct Holding {
  const char* name;
  DWORD share;
  platform::ProbeResult expected;
};

void PrintTo(const Holding& row, std::ostream* out) { *out << row.name; }

class Win32HeldFileProbeTest : public ::testing::TestWithParam<Holding> {};

TEST_P(Win32HeldFileProbeTest, ReportsWhatTheHolderAllows) {
  TempFolder folder;
  std::string file = folder.File("plan.xls");
  std::string probe = file + "kuvname.ren";
  WriteFile(file, "content");
  {
    FileHolder holder(file, GetParam().share);
    ASSERT_TRUE(holder.holding());
    EXPECT_EQ(GetParam().expected, platform::ProbeRename(file, probe));
  }
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(probe));
  EXPECT_EQ("content", ReadFile(file));
}

INSTANTIATE_TEST_SUITE_P(
    Sharing, Win32HeldFileProbeTest,
    ::testing::Values(
        Holding{"Exclusive", 0, platform::ProbeResult::kInUse},
        Holding{"ShareRead", FILE_SHARE_READ, platform::ProbeResult::kInUse},
        Holding{"ShareReadWrite", FILE_SHARE_READ | FILE_SHARE_WRITE,
                platform::ProbeResult::kInUse},
        // A holder that allows deletion allows renaming too; Windows itself says free.
        Holding{"ShareAll", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                platform::ProbeResult::kFree}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
