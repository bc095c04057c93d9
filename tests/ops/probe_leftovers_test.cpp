// Files that a probe killed between its two renames left under a probe name: the next
// start puts each one back that is surely the row's (its memory of the row proves a file
// under the folder's shared probe name), tells of those it leaves, and replaces nothing.

#include <filesystem>
#include <string>
#include <tuple>

#include "ops/ops_fixture.h"
#include "ops/texts/probe_leftover_texts.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "support/fail_call.h"
#include "ops/texts/shared_fragments.h"
#include "store/row_memory.h"

namespace ruduvive::testing {
namespace {

enum class Memory { kKept, kMissing, kGarbled };

struct Leftover {
  const char* name;
  bool inWorkFolder;       // else in the shared folder
  std::string probeName;   // appended to the source path when it starts with "+"
  bool secondRowMissing;   // another row of the same folder has lost its file as well
  bool putBack;
  Memory memory = Memory::kKept;
  // Under the probe name stands not a.txt but another file, read-only and of the same
  // minute (what a killed probe of an older desk, which reads no records, leaves), while
  // a.txt has gone elsewhere and no record of this desk lies beside its name.
  bool strangerUnderProbeName = false;
  std::vector<std::string> toldLeftAlone = {};  // the rows told of a file left there
  // A colleague saved a new version of a.txt (a new file renamed over it) before the
  // probe moved it: the memory no longer proves it, this desk's record beside the name does.
  bool changedByColleague = false;
};

void PrintTo(const Leftover& c, std::ostream* out) { *out << c.name; }

// Each case with the two rows alone, and with enough further rows of the same folders
// that the start lists those folders instead of looking at each file.
constexpr int kRowsThatMakeAListedFolder = 10;

class ProbeLeftoverTest : public OpsTest,
                          public ::testing::WithParamInterface<std::tuple<Leftover, int>> {};

TEST_P(ProbeLeftoverTest, TheNextStartPutsBackOnlyWhatIsSurelyTheRows) {
  const auto& [c, furtherRows] = GetParam();
  for (int row = 0; row < furtherRows; ++row) {
    TakeInAndSelect("further" + std::to_string(row) + ".txt", "further");
  }
  TakeInAndSelect("a.txt", "taken");
  TakeInAndSelect("b.txt", "other");
  const std::string own = c.inWorkFolder ? WorkCopy("a.txt") : Shared("a.txt");
  const std::string folder = c.inWorkFolder ? work_area::WorkFolder() : ShareFolder();
  const std::string probe =
      c.probeName[0] == '+' ? own + c.probeName.substr(1) : folder + c.probeName;
  if (c.strangerUnderProbeName) {
    std::filesystem::remove(PathOf(HolderRecordPath(own)));
    std::filesystem::rename(PathOf(own), PathOf(own + ".elsewhere"));
    WriteFile(probe, "somebody else's");
    std::filesystem::last_write_time(PathOf(probe),
                                     std::filesystem::last_write_time(PathOf(own + ".elsewhere")));
    platform::SetReadOnly(probe);
  } else if (c.changedByColleague) {
    // Mark lifted, a new file renamed over the old one, mark put back; then the probe.
    platform::SetWritable(own);
    WriteFile(own + ".saving", "the colleague's");
    std::filesystem::rename(PathOf(own + ".saving"), PathOf(own));
    platform::SetReadOnly(own);
    std::filesystem::rename(PathOf(own), PathOf(probe));
  } else {
    std::filesystem::rename(PathOf(own), PathOf(probe));
  }
  if (c.memory == Memory::kMissing) std::filesystem::remove(PathOf(RowMemoryFile()));
  if (c.memory == Memory::kGarbled) WriteFile(RowMemoryFile(), "row\tnonsense\n");
  if (c.secondRowMissing) {
    const std::string other = c.inWorkFolder ? WorkCopy("b.txt") : Shared("b.txt");
    std::filesystem::rename(PathOf(other), PathOf(other + ".elsewhere"));
  }
  CFilerDlg next(list, boxes, shell);
  const std::string remembered = Exists(RowMemoryFile()) ? ReadFile(RowMemoryFile()) : "";

  ASSERT_EQ(next.Start(), StartOutcome::kStarted);

  EXPECT_EQ(Exists(own), c.putBack) << "the desk remembered:\n" << remembered;
  EXPECT_NE(Exists(probe), c.putBack);
  EXPECT_EQ(ReadFile(c.putBack ? own : probe),
            c.strangerUnderProbeName ? "somebody else's"
                                     : (c.changedByColleague ? "the colleague's" : "taken"));
  std::vector<RecordedBox> told;
  if (c.putBack) told.push_back({"notice", texts::PutBackFromProbeName("a.txt", probe)});
  for (const std::string& row : c.toldLeftAlone) {
    told.push_back({"notice", texts::ProbeNameLeftAlone(row, probe)});
  }
  EXPECT_EQ(boxes.boxes, told);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, ProbeLeftoverTest,
    ::testing::Combine(::testing::Values(
        Leftover{"TakeInProbeOfTheSource", false, std::string("+") + kProbeName, false, true},
        Leftover{"TakeInProbeWhileAnotherSourceIsGone", false, std::string("+") + kProbeName,
                 true, true},
        Leftover{"ReturnProbeOfTheSource", false, kProbeName, false, true},
        Leftover{"TakeInProbeWithoutMemory", false, std::string("+") + kProbeName, false, true,
                 Memory::kMissing},
        Leftover{"ReturnProbeWhenTwoSourcesAreGone", false, kProbeName, true, false,
                 Memory::kKept, false, {"a.txt", "b.txt"}},
        Leftover{"ReturnProbeWithoutMemory", false, kProbeName, false, false, Memory::kMissing,
                 false, {"a.txt"}},
        Leftover{"ReturnProbeWithGarbledMemory", false, kProbeName, false, false,
                 Memory::kGarbled, false, {"a.txt"}},
        Leftover{"AnotherFileUnderTheFolderProbeName", false, kProbeName, false, false,
                 Memory::kKept, true, {"a.txt"}},
        Leftover{"AnotherFileUnderTheTakeInProbeName", false, std::string("+") + kProbeName,
                 false, false, Memory::kKept, true, {"a.txt"}},
        Leftover{"AColleaguesVersionUnderTheProbeNameOfAHeldFile", false,
                 std::string("+") + kProbeName, false, true, Memory::kKept, false, {}, true},
        Leftover{"ReturnProbeOfTheWorkCopy", true, kProbeName, false, true},
        Leftover{"DiscardProbeOfTheWorkCopy", true, kDiscardProbeName, false, true},
        Leftover{"WorkProbeWhenTwoWorkCopiesAreGone", true, kProbeName, true, false},
        Leftover{"ReturnProbeOfTheWorkCopyUnderItsName", true, std::string("+") + kProbeName,
                 true, true},
        Leftover{"DiscardProbeOfTheWorkCopyUnderItsName", true,
                 std::string("+") + kDiscardProbeName, true, true}),
        ::testing::Values(0, kRowsThatMakeAListedFolder)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "" : "AmongManyRows");
    });

// A way back that keeps failing is told with the place where the file now is; a take-in
// keeps the row, so that the next start finds the file and puts it back.
TEST_F(ProbeLeftoverTest, ATakeInWhoseSourceCannotComeBackSaysWhereAndKeepsTheRow) {
  const std::string source = MakeShared("a.txt", "taken");
  const std::string probe = source + kProbeName;
  {
    FailCall barred(Calls().probeMove, 0, Calls().accessDenied, probe);
    EXPECT_EQ(list.TakeIn({source}), 1);
  }

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"error", texts::LeftUnderProbeName("a.txt", probe)}}));
  ASSERT_EQ(SavedRows().size(), 1u);
  EXPECT_EQ(ReadFile(WorkCopy("a.txt")), "taken");
  boxes.boxes.clear();
  CFilerDlg next(list, boxes, shell);
  ASSERT_EQ(next.Start(), StartOutcome::kStarted);
  EXPECT_EQ(ReadFile(source), "taken");
  EXPECT_FALSE(Exists(probe));
}

struct BarredWayBack {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
  bool inWorkFolder;
  const char* probeName;
};

void PrintTo(const BarredWayBack& c, std::ostream* out) { *out << c.name; }

class BarredWayBackTest : public OpsTest, public ::testing::WithParamInterface<BarredWayBack> {};

TEST_P(BarredWayBackTest, IsRefusedWithThePlaceOfTheFile) {
  const BarredWayBack& c = GetParam();
  TakeInAndSelect("a.txt", "taken");
  const std::string probe = (c.inWorkFolder ? WorkCopy("a.txt") : Shared("a.txt")) + c.probeName;
  boxes.QueueAnswers({true});
  {
    FailCall barred(Calls().probeMove, 0, Calls().accessDenied, probe);
    EXPECT_EQ((dlg.*c.run)(), CommandOutcome::kRefused);
  }

  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"error", texts::LeftUnderProbeName("a.txt", probe)}));
  EXPECT_EQ(ReadFile(probe), "taken");
  EXPECT_EQ(SavedRows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BarredWayBackTest,
    ::testing::Values(BarredWayBack{"ReturnOfTheSource", &CFilerDlg::ReturnFile, false, kProbeName},
                      BarredWayBack{"ReturnOfTheWorkCopy", &CFilerDlg::ReturnFile, true, kProbeName},
                      BarredWayBack{"DiscardOfTheWorkCopy", &CFilerDlg::DiscardFile, true,
                                    kDiscardProbeName}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
