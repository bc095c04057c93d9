// A take-in of two files killed at each of its OS calls in turn: no source is ever read-only because of the
// desk without a row on disk for it, and every row on disk has its whole work copy.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "ops/ops_fixture.h"
#include "support/fail_call.h"

namespace ruduvive::testing {
namespace {

class TakeInKillsTest : public OpsTest {
 protected:
  const std::vector<std::string> kNames{"a.txt", "b.txt"};

  // The shared folder with the two sources alone, no work copy, an empty list: what
  // an earlier kill left (probe names, a temporary) goes too.
  std::vector<std::string> FreshSources() {
    for (const char* folder : {"share", "KUV"}) {
      for (auto& entry : std::filesystem::directory_iterator(temp_.path() / folder)) {
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
      }
    }
    std::filesystem::remove(temp_.path() / ".include.txt.tmp");
    std::vector<std::string> paths;
    for (const std::string& name : kNames) paths.push_back(MakeShared(name, "content of " + name));
    WriteFile(work_area::IncludeFile(), "");
    return paths;
  }

  // Runs the take-in in a child that is killed just before its nth OS call (0: never);
  // the number of calls the take-in made when it was not killed.
  int TakeInKilledAt(int nth) {
    const std::vector<std::string> paths = FreshSources();
    const std::string countFile = temp_.File("calls");
    pid_t child = fork();
    if (child == 0) {
      RecordCalls calls;
      std::optional<OnCall> kill;
      if (nth > 0) kill.emplace("*", nth, "", platform::seam::When::kBefore,
                                [] { ::kill(getpid(), SIGKILL); });
      list.TakeIn(paths);
      std::ofstream(countFile) << calls.Sequence().size();
      std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    int count = 0;
    std::ifstream(countFile) >> count;
    return count;
  }

  // What breaks the rule after a kill; empty when nothing does.
  std::string Losses() {
    std::string losses;
    std::vector<IncludeEntry> saved = SavedRows();
    auto listed = [&](const std::string& name) {
      for (const IncludeEntry& row : saved) {
        if (row.fileName == name) return true;
      }
      return false;
    };
    for (const std::string& name : kNames) {
      if (Exists(Shared(name)) && !platform::IsWritable(Shared(name)) && !listed(name)) {
        losses += name + " read-only without a row; ";
      }
    }
    for (const IncludeEntry& row : saved) {
      if (!Exists(WorkCopy(row.fileName)) ||
          ReadFile(WorkCopy(row.fileName)) != "content of " + row.fileName) {
        losses += row.fileName + " listed without its whole work copy; ";
      }
    }
    return losses;
  }
};

TEST_F(TakeInKillsTest, AKillAtAnyCallLeavesNoMarkWithoutARow) {
  const int calls = TakeInKilledAt(0);
  ASSERT_GT(calls, 10);
  ASSERT_EQ(SavedRows().size(), 2u) << "the take-in itself failed";
  int lost = 0;
  for (int nth = 1; nth <= calls; ++nth) {
    TakeInKilledAt(nth);
    std::string losses = Losses();
    if (!losses.empty()) {
      ++lost;
      ADD_FAILURE() << "killed before call " << nth << " of " << calls << ": " << losses;
    }
  }
  EXPECT_EQ(lost, 0) << "of " << calls << " kills";
}

}  // namespace
}  // namespace ruduvive::testing
