// Linux lets an open file be renamed and a rename replace an existing name, so these
// are the cases the probe has to find out by other means.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/posix/child_process.h"
#include "platform/file_fixtures.h"
#include "platform/rename_probe.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using platform::ProbeResult;

class HeldFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
};

// "<" reading, ">>" writing, "<>" both.
TEST_P(HeldFileTest, FileHeldOpenByAnotherProcessIsInUseUntilReleased) {
  WriteFile(file, "content");
  ReadyChild holder(HoldOpen(file, GetParam()));
  ASSERT_TRUE(holder.ready());

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);
  EXPECT_EQ(ReadFile(file), "content");
  EXPECT_FALSE(Exists(probe));

  holder.Stop();
  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kFree);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeldFileTest, ::testing::Values("<", ">>", "<>"));

TEST(ProbeTargetTest, DanglingLinkAtTheProbePathIsNotReplaced) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
  WriteFile(file, "content");
  std::filesystem::create_symlink("nowhere", PathOf(probe));

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);

  EXPECT_EQ(ReadFile(file), "content");
  EXPECT_EQ(std::filesystem::read_symlink(PathOf(probe)), "nowhere");
}

// An unprivileged prober may not take a lease on a file it does not own; it must then
// find the holder among the processes it can see. Other users' processes it cannot see
// (root's, here), so where it finds no holder it cannot tell: never "free".
TEST(UnprivilegedProbeTest, FindsAHolderWithoutALease) {
  TempFolder temp;
  ASSERT_EQ(chown(temp.path().c_str(), 65534, 65534), 0);  // so the prober may rename
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
  WriteFile(file, "content");
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);  // root's file, readable by everybody
  std::vector<std::string> prober = AsNobody({PROBE_PATH_TOOL, file, probe});

  EXPECT_EQ(RunForOutput(prober), "cannot-tell");

  {
    ReadyChild rootHolder(HoldOpen(file, ">>"));
    ASSERT_TRUE(rootHolder.ready());
    EXPECT_EQ(RunForOutput(prober), "cannot-tell");
  }
  ReadyChild holder(AsNobody(HoldOpen(file, "<")));
  ASSERT_TRUE(holder.ready());
  EXPECT_EQ(RunForOutput(prober), "in-use");
  EXPECT_EQ(ReadFile(file), "content");
}

}  // namespace
}  // namespace ruduvive::testing
