#pragma once
// Local time, as the run-time library gives it.

#include <cstdint>
#include <optional>

namespace platform {

struct LocalTime {
  int year = 0;    // full year
  int month = 0;   // 1 to 12
  int day = 0;
  int hour = 0;    // 0 to 23
  int minute = 0;
  int second = 0;
};

// Seconds since the epoch.
std::int64_t CurrentTime();

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch);

// The moment a local time names, by the time zone's rules for that date; nullopt where
// the system cannot tell.
std::optional<std::int64_t> FromLocalTime(const LocalTime& local);

}  // namespace platform
