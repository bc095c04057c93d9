/*
 * Converts between the two clocks by shifting the epoch and scaling ticks, in signed 64-bit
 * arithmetic so that dates before 1970 come out negative.
 */
#include "platform/win32/file_time.h"

namespace platform::win32 {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;

}  // namespace

std::int64_t ToUnixSeconds(const FILETIME& time) {
  std::int64_t ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  std::int64_t sinceEpoch = ticks - kTicksFrom1601To1970;
  std::int64_t seconds = sinceEpoch / kTicksPerSecond;
  // Division truncates towards zero, so one tick before 1970 gives 0 with remainder -1; the step
  // down makes it second -1.
  if (sinceEpoch % kTicksPerSecond < 0) --seconds;
  return seconds;
}

FILETIME FromUnixSeconds(std::int64_t seconds) {
  std::int64_t ticks = seconds * kTicksPerSecond + kTicksFrom1601To1970;
  // A moment before 1601 would wrap to a huge unsigned count, so it becomes tick 0.
  if (ticks < 0) ticks = 0;
  std::uint64_t unsignedTicks = static_cast<std::uint64_t>(ticks);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(unsignedTicks & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(unsignedTicks >> 32);
  return time;
}

}  // namespace platform::win32
