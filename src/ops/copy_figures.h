#pragma once
// How far a copy has come, in the words the progress window and the terminal's
// progress line share.

#include <cstdint>
#include <string>

#include "ops/ports.h"

namespace ruduvive {

struct CopyFigures {
  std::uint64_t done = 0;   // bytes
  std::uint64_t total = 0;  // bytes
  int percent = 0;          // 0 to 100; 100 for an empty file
  std::string amount;       // "12.0 MiB / 1.5 GiB"
  std::string amountLine;   // the window's line: "12.0 MiB / 1.5 GiB  (0%)"
  std::string rate;         // "98.5 MiB/秒"; empty until some time has passed
  std::string timeLeft;     // "残り 0:15", or "残り --:--" while the rate is unknown

  // Where a bar of `steps` steps stands: full for an empty file.
  int BarPosition(int steps) const;
};

// The figures after `elapsedSeconds` of copying `done` of `total` bytes.
CopyFigures FiguresOf(std::uint64_t done, std::uint64_t total, double elapsedSeconds);

// "1023 B", "1.5 KiB", "12.0 MiB", "1.5 GiB".
std::string ByteText(std::uint64_t bytes);

// What a copy of this purpose is doing, then the name: "取り込み中：plan.xls"; while it
// compares, "照合中：plan.xls", whatever it is for.
std::string CopyHeading(const CopyTask& task,
                        platform::CopyPhase phase = platform::CopyPhase::kCopying);

// The terminal's one line: heading, amount, percent, rate, time left.
std::string ProgressLine(const CopyTask& task, const CopyFigures& figures,
                         platform::CopyPhase phase = platform::CopyPhase::kCopying);

// Where a window or a line takes the seconds for the rate from: each phase is measured
// from its own start, as its count starts again.
class PhaseClock {
 public:
  // The seconds of the current phase, given the seconds since the copy began; true in
  // `changed` when `phase` is not the one of the last call.
  double SecondsOf(platform::CopyPhase phase, double elapsedSeconds, bool& changed);

 private:
  platform::CopyPhase phase_ = platform::CopyPhase::kCopying;
  double start_ = 0;
};

}  // namespace ruduvive
