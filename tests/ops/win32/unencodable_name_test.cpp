#include "ops/ops_fixture.h"
#include "ops/texts/include_file_texts.h"

namespace ruduvive::testing {
namespace {

// The include file is code page 932 here: a row it cannot hold is not saved, the user is
// told, and the row stays in memory.
TEST_F(OpsTest, ARowTheIncludeFileCannotHoldIsReportedAndKept) {
  WriteFile(work_area::IncludeFile(), "a\r\nb\r\nc\r\n");
  rows.Append({"plan😀.xls", "C:\\share\\", "2024/01/02 03:04"});

  EXPECT_FALSE(list.SaveIncludeList());

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", texts::IncludeFileWriteFailed(work_area::IncludeFile(),
                                                           texts::kIncludeFileUnencodable)}}));
  EXPECT_EQ(ReadFile(work_area::IncludeFile()), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(rows.Count(), 1);
}

}  // namespace
}  // namespace ruduvive::testing
