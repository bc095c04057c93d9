/*
 * Checks that a name is accepted only if it stays directly inside its folder: empty names, the two
 * dot names, and names with a slash or a NUL are refused, while other leading dots are fine.
 */
#include "store/safe_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ruduvive {
namespace {

struct NameCase {
  // A std::string because one case has a NUL in the middle, where a C string would end.
  std::string name;
  bool safe;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"';
  for (char ch : c.name) {
    if (ch == '\0')
      *out << "\\0";
    else
      *out << ch;
  }
  *out << '"';
}

class SafeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNameTest, AcceptsOnlyNamesThatStayInTheirFolder) {
  EXPECT_EQ(IsSafeFileName(GetParam().name), GetParam().safe) << GetParam().name;
}

// The explicit length 9 covers plan, the NUL and .xls; without it the case would test just plan.
INSTANTIATE_TEST_SUITE_P(Names, SafeNameTest,
                         ::testing::Values(NameCase{"plan.xls", true}, NameCase{"見積書.doc", true},
                                           NameCase{"...", true}, NameCase{"..plan", true},
                                           NameCase{".hidden", true}, NameCase{"", false},
                                           NameCase{".", false}, NameCase{"..", false},
                                           NameCase{"../plan.xls", false},
                                           NameCase{"sub/plan.xls", false}, NameCase{"/etc", false},
                                           NameCase{"plan/", false},
                                           NameCase{std::string("plan\0.xls", 9), false}));

}  // namespace
}  // namespace ruduvive
