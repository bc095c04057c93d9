// What both desk windows draw from the same figures: the bar and amount line of a long
// copy, and the text the clock and the time column must have room for.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ops/copy_figures.h"
#include "ops/desk_window.h"

namespace ruduvive::testing {
namespace {

TEST(ProgressFigures, TheBarAndTheAmountLineFollowTheCopy) {
  const struct {
    std::uint64_t done, total;
    int position;  // of a bar of 1000 steps
    const char* amountLine;
  } cases[] = {
      {0, 0, 1000, "0 B / 0 B  (100%)"},  // an empty file is done at once
      {0, 4096, 0, "0 B / 4.0 KiB  (0%)"},
      {1024, 4096, 250, "1.0 KiB / 4.0 KiB  (25%)"},
      {4095, 4096, 999, "4.0 KiB / 4.0 KiB  (99%)"},  // never full before the end
      {4096, 4096, 1000, "4.0 KiB / 4.0 KiB  (100%)"},
  };
  for (const auto& c : cases) {
    const CopyFigures figures = FiguresOf(c.done, c.total, 1.0);
    EXPECT_EQ(figures.BarPosition(kProgressBarSteps), c.position) << c.done << "/" << c.total;
    EXPECT_EQ(figures.amountLine, c.amountLine);
  }
}

// Every digit becomes the widest; of equally wide digits the lowest.
TEST(WidestClockText, TakesTheWidestDigitOfTheFont) {
  const auto widthOf = [](char digit) { return digit == '4' || digit == '7' ? 9 : 7; };
  EXPECT_EQ(WidestClockText(widthOf), "4444/44/44 44:44:44");
  EXPECT_EQ(WidestListTimeText(widthOf), "4444/44/44 44:44");
  EXPECT_EQ(WidestClockText([](char) { return 5; }), kClockPattern);
}

}  // namespace
}  // namespace ruduvive::testing
