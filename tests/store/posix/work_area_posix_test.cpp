#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "store/store_test_support.h"
#include "store/work_area.h"
#include "unprivileged.h"

namespace ruduvive::testing {
namespace {

// Runs in a child as a user who may write the include file but not read it, then shows
// what it was told.
[[noreturn]] void EnsureWorkAreaAsUserWhoCannotRead() {
  BecomeUnprivilegedIfRoot();
  ScriptedMessages boxes;
  work_area::EnsureWorkArea(boxes);
  std::fprintf(stderr, "boxes %zu\n", boxes.boxes.size());
  std::_Exit(0);
}

TEST_F(InFreshDirectory, AnIncludeFileThatCannotBeReadIsNeverEmptied) {
  WriteFile("include.txt", "plan.xls\nshare\n2003/04/01 09:05\n");
  ASSERT_EQ(chmod("include.txt", 0222), 0);
  EXPECT_EXIT(EnsureWorkAreaAsUserWhoCannotRead(), ::testing::ExitedWithCode(0), "boxes 0\n");
  EXPECT_EQ(ReadFile("include.txt"), "plan.xls\nshare\n2003/04/01 09:05\n");
}

}  // namespace
}  // namespace ruduvive::testing
