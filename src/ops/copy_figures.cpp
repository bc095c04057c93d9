/*
 * Turns byte counts and seconds into the texts shown while a copy runs. PhaseClock gives the
 * seconds since the current phase began, FiguresOf makes amount, percent, rate and time left from
 * them, and ProgressLine joins those to the heading. Only PhaseClock keeps state between calls;
 * the rest depends on its arguments alone.
 */
#include "ops/copy_figures.h"

#include <cmath>
#include <cstdio>

#include "ops/texts/progress_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::progress;

// Below this the rate says more about the start-up than about the copy.
constexpr double kShortestMeasure = 0.05;

std::string Printed(const char* format, double value, const char* unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value, unit);
  return buffer;
}

// Minutes are padded only after an hour: 75 gives 1:15, 3661 gives 1:01:01.
std::string ClockOf(std::uint64_t seconds) {
  char buffer[32];
  if (seconds >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%llu:%02llu:%02llu",
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60));
  } else {
    std::snprintf(buffer, sizeof buffer, "%llu:%02llu",
                  static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
  }
  return buffer;
}

}  // namespace

std::string ByteText(std::uint64_t bytes) {
  static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024) return std::to_string(bytes) + " B";
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // Stops at the last unit, so larger sizes stay in TiB. 12582912 bytes become 12288 KiB, then
  // 12.0 MiB.
  while (value >= 1024 && unit + 1 < 4) {
    value /= 1024;
    ++unit;
  }
  return Printed("%.1f %s", value, kUnits[unit]);
}

int CopyFigures::BarPosition(int steps) const {
  if (total == 0) return steps;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * steps);
}

CopyFigures FiguresOf(std::uint64_t done, std::uint64_t total, double elapsedSeconds) {
  CopyFigures figures;
  figures.done = done;
  figures.total = total;
  // Rounds down, so 100 is not shown before the last byte: 12 MiB of 1536 MiB is 1200 / 1536,
  // shown as 0.
  figures.percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  if (figures.percent > 100) figures.percent = 100;
  figures.amount = ByteText(done) + " / " + ByteText(total);
  figures.amountLine = figures.amount + "  (" + std::to_string(figures.percent) + "%)";
  figures.timeLeft = std::string(text::kTimeLeftUnknown);
  // A done of zero would make the rate zero, and the time left is divided by it. Until both hold,
  // rate stays empty and ProgressLine leaves it out.
  if (elapsedSeconds >= kShortestMeasure && done > 0) {
    const double perSecond = static_cast<double>(done) / elapsedSeconds;
    figures.rate =
        ByteText(static_cast<std::uint64_t>(perSecond)) + std::string(text::kPerSecond);
    // The test keeps the unsigned subtraction from wrapping when done has passed total.
    const double left = done >= total ? 0 : static_cast<double>(total - done) / perSecond;
    // Rounded up, so 0:00 appears only once nothing is left; 150 MiB left at 10 MiB a second gives
    // 0:15.
    figures.timeLeft =
        std::string(text::kTimeLeft) + ClockOf(static_cast<std::uint64_t>(std::ceil(left)));
  }
  return figures;
}

std::string CopyHeading(const CopyTask& task, platform::CopyPhase phase) {
  if (phase == platform::CopyPhase::kComparing) return std::string(text::kComparing) + task.fileName;
  std::string_view doing = task.purpose == CopyPurpose::kTakeIn   ? text::kTakingIn
                           : task.purpose == CopyPurpose::kBackup ? text::kBackingUp
                                                                  : text::kWritingOverSource;
  return std::string(doing) + task.fileName;
}

// If comparing is first seen at 12 seconds, that call returns 0 with changed true, and a call at
// 15 returns 3.
double PhaseClock::SecondsOf(platform::CopyPhase phase, double elapsedSeconds, bool& changed) {
  changed = phase != phase_;
  if (changed) {
    phase_ = phase;
    start_ = elapsedSeconds;
  }
  return elapsedSeconds - start_;
}

std::string ProgressLine(const CopyTask& task, const CopyFigures& figures,
                         platform::CopyPhase phase) {
  std::string line = CopyHeading(task, phase) + "  " + figures.amount + "  " +
                     std::to_string(figures.percent) + "%";
  if (!figures.rate.empty()) line += "  " + figures.rate;
  line += "  " + figures.timeLeft;
  return line;
}

}  // namespace ruduvive
