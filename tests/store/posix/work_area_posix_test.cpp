#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "store/store_test_support.h"
#include "store/work_area.h"
#include "support/posix/nobody.h"

namespace ruduvive::testing {
namespace {

// Runs in a child as a user who may write the include file but not read it, then shows
// what it reported as created.
[[noreturn]] void EnsureWorkAreaAsUserWhoCannotRead() {
  if (!BecomeNobodyIfRoot()) std::_Exit(2);
  work_area::Created created = work_area::CreateMissingWorkArea();
  std::fprintf(stderr, "created %d %d %d\n", created.workFolder, created.backupFolder,
               created.includeFile);
  std::_Exit(0);
}

TEST_F(InFreshDirectory, AnIncludeFileThatCannotBeReadIsNeverEmptied) {
  WriteFile("include.txt", "plan.xls\nshare\n2003/04/01 09:05\n");
  ASSERT_EQ(chmod("include.txt", 0222), 0);
  EXPECT_EXIT(EnsureWorkAreaAsUserWhoCannotRead(), ::testing::ExitedWithCode(0),
              "created 0 0 0\n");
  EXPECT_EQ(ReadFile("include.txt"), "plan.xls\nshare\n2003/04/01 09:05\n");
}

}  // namespace
}  // namespace ruduvive::testing
