/*
 * Converts between seconds since the epoch and local calendar fields through the C library.
 */
#include "platform/local_time.h"

#include <ctime>

namespace platform {

std::int64_t CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) {
  std::time_t clock = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm parts{};
  // Fails when the year does not fit tm_year; the caller then gets an empty-braced LocalTime.
  if (localtime_r(&clock, &parts) == nullptr) return {};
  // tm_year 124 with tm_mon 0 becomes year 2024, month 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::optional<std::int64_t> FromLocalTime(const LocalTime& local) {
  std::tm parts{};
  parts.tm_year = local.year - 1900;
  parts.tm_mon = local.month - 1;
  parts.tm_mday = local.day;
  parts.tm_hour = local.hour;
  parts.tm_min = local.minute;
  parts.tm_sec = local.second;
  parts.tm_isdst = -1;  // the rules of that date decide
  // Fields out of range carry over, so 31 April gives 1 May.
  std::time_t clock = mktime(&parts);
  if (clock == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(clock);
}

}  // namespace platform
