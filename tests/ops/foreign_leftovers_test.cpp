// A file that stands under a probe name but is not the probed file's own leftover (an
// older desk's bare probe name, another file's probe) never blocks a command, and the
// command leaves it alone.

#include <string>
#include <tuple>

#include "ops/ops_fixture.h"
#include "store/file_tool.h"

namespace ruduvive::testing {
namespace {

struct ForeignLeftover {
  const char* name;
  bool inWorkFolder;  // else in the shared folder
  std::string fileName;
};

void PrintTo(const ForeignLeftover& c, std::ostream* out) { *out << c.name; }

struct Command {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
};

class ForeignLeftoverTest
    : public OpsTest,
      public ::testing::WithParamInterface<std::tuple<ForeignLeftover, Command>> {};

TEST_P(ForeignLeftoverTest, NeitherBlocksNorIsTouched) {
  const auto& [leftover, command] = GetParam();
  TakeInAndSelect("a.txt", "old");
  WriteFile(WorkCopy("a.txt"), "new");
  ShiftModified(WorkCopy("a.txt"), std::chrono::hours(1));
  const std::string folder = leftover.inWorkFolder ? work_area::WorkFolder() : ShareFolder();
  const std::string foreign = folder + leftover.fileName;
  WriteFile(foreign, "somebody's leftover");
  boxes.QueueAnswers({true});  // the discard's question

  EXPECT_EQ((dlg.*command.run)(), CommandOutcome::kDone) << ::testing::PrintToString(boxes.boxes);

  EXPECT_EQ(ReadFile(foreign), "somebody's leftover");
  EXPECT_FALSE(Exists(WorkCopy("a.txt")));
  EXPECT_TRUE(platform::IsWritable(Shared("a.txt")));
  EXPECT_TRUE(SavedRows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, ForeignLeftoverTest,
    ::testing::Combine(
        ::testing::Values(ForeignLeftover{"BareProbeNameInTheShare", false, kProbeName},
                          ForeignLeftover{"BareProbeNameInTheWorkFolder", true, kProbeName},
                          ForeignLeftover{"BareDiscardProbeNameInTheWorkFolder", true,
                                          kDiscardProbeName},
                          ForeignLeftover{"AnotherFilesProbeInTheShare", false,
                                          std::string("b.txt") + kProbeName},
                          ForeignLeftover{"AnotherFilesProbeInTheWorkFolder", true,
                                          std::string("b.txt") + kDiscardProbeName}),
        ::testing::Values(Command{"Return", &CFilerDlg::ReturnFile},
                          Command{"Discard", &CFilerDlg::DiscardFile})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace ruduvive::testing
