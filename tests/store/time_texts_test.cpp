/*
 * Checks the four texts formed from one local time. The times are written out, not read from a
 * clock, so the results depend on neither the moment of the run nor the time zone.
 */
#include "store/time_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace ruduvive::testing {
namespace {

struct TimeCase {
  const char* name;
  platform::LocalTime time;
  std::string modified, clock, stamp, logDateTime;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class TimeTextsTest : public ::testing::TestWithParam<TimeCase> {};

// Fixed instants: every field lands in its own place, and only the stamp and the log
// pad the year.
TEST_P(TimeTextsTest, EachTextHasItsOwnForm) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(ModifiedText(c.time), c.modified);
  EXPECT_EQ(ClockText(c.time), c.clock);
  EXPECT_EQ(SnapshotStamp(c.time), c.stamp);
  EXPECT_EQ(LogDateTime(c.time), c.logDateTime);
}

// Year 987 is the case that tells padded years from unpadded ones: the clock text starts with 987
// and the log text with 0987, while for four-digit years the two texts are equal.
INSTANTIATE_TEST_SUITE_P(
    Instants, TimeTextsTest,
    ::testing::Values(TimeCase{"SingleDigits", {2026, 3, 4, 5, 6, 7}, "2026/03/04 05:06",
                               "2026/03/04 05:06:07", "20260304050607", "2026/03/04 05:06:07"},
                      TimeCase{"LastSecondOfAYear", {2024, 12, 31, 23, 59, 58}, "2024/12/31 23:59",
                               "2024/12/31 23:59:58", "20241231235958", "2024/12/31 23:59:58"},
                      TimeCase{"ThreeDigitYear", {987, 1, 2, 0, 0, 0}, "987/01/02 00:00",
                               "987/01/02 00:00:00", "09870102000000", "0987/01/02 00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
