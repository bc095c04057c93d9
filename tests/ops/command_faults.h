#pragma once
// What the fault tests of the commands share: a taken-in file whose work copy was
// edited, faults set from a row of a table, and copies that move their data the one
// way a trap can aim at.

#include <optional>
#include <string>
#include <vector>

#include "ops/ops_fixture.h"
#include "support/fail_call.h"

namespace ruduvive::testing {

class CommandFaultTest : public OpsTest {
 public:
  CommandFaultTest() {
    // A reflink would move no data through the call that the tables fail.
    if (Calls().reflink != nullptr) noReflinks_.emplace(Calls().reflink, 0, Calls().ioError);
  }

  // The source holds "old", the work copy "new" and is the newer one.
  void TakeInEdited(const std::string& name) {
    TakeInAndSelect(name, "old");
    WriteFile(WorkCopy(name), "new");
    ShiftModified(WorkCopy(name), std::chrono::hours(1));
  }

  void SetFaults(const std::vector<CallFault>& faults) {
    for (const CallFault& fault : faults) faults_.Add(fault);
  }

  // After a fatal stop the row is still listed and the work copy whole.
  void ExpectRowAndWorkCopyKept(const std::string& name) {
    if (!DeathTestSharesFiles()) return;
    auto saved = SavedRows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].fileName, name);
    EXPECT_EQ(ReadFile(WorkCopy(name)), "new");
  }

 private:
  std::optional<FailCall> noReflinks_;
  FailCalls faults_;
};

}  // namespace ruduvive::testing
