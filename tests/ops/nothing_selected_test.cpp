// Return and discard with no row selected: only the notice, and nothing else happens
// (the work area is not ensured, the include file is not rewritten).

#include <ostream>
#include <string>

#include "ops/ops_fixture.h"

namespace ruduvive::testing {
namespace {

struct RowCommand {
  const char* name;
  CommandOutcome (CFilerDlg::*run)();
};

void PrintTo(const RowCommand& command, std::ostream* out) { *out << command.name; }

class NothingSelectedTest : public OpsTest, public ::testing::WithParamInterface<RowCommand> {};

TEST_P(NothingSelectedTest, ShowsOnlyTheNotice) {
  TakeInAndSelect("a.txt", "a");
  rows.Select(-1);
  std::filesystem::remove_all(PathOf(work_area::BackupFolder()));
  WriteFile(work_area::IncludeFile(), "left as it is\n");

  EXPECT_EQ((dlg.*GetParam().run)(), CommandOutcome::kNothingSelected);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"selection", "リストは何も選択されてません。"}}));
  EXPECT_EQ(ReadFile(work_area::IncludeFile()), "left as it is\n");
  EXPECT_FALSE(Exists(work_area::BackupFolder()));
}

INSTANTIATE_TEST_SUITE_P(Commands, NothingSelectedTest,
                         ::testing::Values(RowCommand{"Return", &CFilerDlg::ReturnFile},
                                           RowCommand{"Discard", &CFilerDlg::DiscardFile}),
                         [](const ::testing::TestParamInfo<RowCommand>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ruduvive::testing
