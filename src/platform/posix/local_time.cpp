/*
 * Reads the clock in whole seconds and splits such a count into local calendar fields.
 */
#include "platform/local_time.h"

#include <ctime>

namespace platform {

std::int64_t CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) {
  std::time_t clock = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm parts{};
  if (localtime_r(&clock, &parts) == nullptr) return {};
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace platform
