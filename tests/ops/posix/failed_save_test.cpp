// A take-in whose closing save fails (here: a file size limit, as a full disk would):
// the include file stays as it was and the rows just taken in stay in memory.

#include <signal.h>
#include <sys/resource.h>

#include "ops/ops_fixture.h"

namespace ruduvive::testing {
namespace {

class FailedSaveTest : public OpsTest {};

// Room for a one-byte work copy, not for the include file's entry.
void LimitFileSizes() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{8, 8};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(FailedSaveTest, TakeInKeepsItsRowsWhenTheListCannotBeSaved) {
  std::string source = MakeShared("a.txt", "1");
  WriteFile(work_area::IncludeFile(), "");
  auto takeIn = [&] {
    LimitFileSizes();
    int refused = list.TakeIn({source});
    bool told = boxes.boxes.size() == 1 && boxes.boxes[0].kind == "error";
    bool kept = rows.Count() == 1 && rows.Entry(0).fileName == "a.txt";
    return refused == 0 && told && kept;
  };

  EXPECT_EXIT(std::exit(takeIn() ? 0 : 1), ::testing::ExitedWithCode(0), "");

  if (DeathTestSharesFiles()) {
    EXPECT_EQ(ReadFile(work_area::IncludeFile()), "");
  }
}

}  // namespace
}  // namespace ruduvive::testing
