#include <gtest/gtest.h>

#include "store/include_file.h"
#include "store/store_test_support.h"
#include "ops/texts/include_file_texts.h"

namespace ruduvive::testing {
namespace {

// The include file is code page 932 here: a name it cannot hold is not written as '?'
// (which would lose the row's work copy); the save is refused with a message instead.
TEST_F(InFreshDirectory, ANameOutsideTheStoredCodePageIsReportedAndNothingWritten) {
  WriteFile("include.txt", "a\r\nb\r\nc\r\n");
  SaveIncludeList(ListOf({{"plan😀.xls", "C:\\share\\", "2024/01/02 03:04"}}), boxes_);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].kind, "error");
  EXPECT_NE(boxes_.boxes[0].text.find(std::string(messages::kIncludeFileUnencodable)),
            std::string::npos);
  EXPECT_EQ(ReadFile("include.txt"), "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace ruduvive::testing
