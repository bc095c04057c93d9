#include <gtest/gtest.h>

#include "store/include_file.h"
#include "store/store_test_support.h"

namespace ruduvive::testing {
namespace {

// The include file is code page 932 here: a name it cannot hold is not written as '?'
// (which would lose the row's work copy); the save is refused instead.
TEST_F(InFreshDirectory, ANameOutsideTheStoredCodePageIsRefusedAndNothingWritten) {
  WriteFile("include.txt", "a\r\nb\r\nc\r\n");
  SaveOutcome outcome =
      WriteIncludeFile(ListOf({{"plan😀.xls", "C:\\share\\", "2024/01/02 03:04"}}));
  EXPECT_EQ(outcome.kind, SaveOutcome::Kind::kUnencodable);
  EXPECT_EQ(ReadFile("include.txt"), "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace ruduvive::testing
