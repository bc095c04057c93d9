#include <gtest/gtest.h>

#include "store/safe_name.h"

namespace ruduvive {
namespace {

// Only '/' separates on POSIX: a backslash or a colon is an ordinary character there.
TEST(SafeNamePosix, BackslashAndColonAreOrdinaryCharacters) {
  EXPECT_TRUE(IsSafeFileName("a\\b.txt"));
  EXPECT_TRUE(IsSafeFileName("c:plan.txt"));
}

}  // namespace
}  // namespace ruduvive
