#include <gtest/gtest.h>

#include "store/safe_name.h"

namespace ruduvive {
namespace {

// A backslash separates, and a colon names a drive or a stream.
TEST(SafeNameWin32, BackslashAndColonLeaveTheFolder) {
  EXPECT_FALSE(IsSafeFileName("..\\plan.xls"));
  EXPECT_FALSE(IsSafeFileName("sub\\plan.xls"));
  EXPECT_FALSE(IsSafeFileName("C:plan.xls"));
  EXPECT_FALSE(IsSafeFileName("plan.xls:stream"));
}

}  // namespace
}  // namespace ruduvive
