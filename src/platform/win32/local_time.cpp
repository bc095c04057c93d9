#include "platform/local_time.h"

#include <windows.h>

#include "platform/win32/file_time.h"

namespace platform {

std::int64_t CurrentTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return win32::ToUnixSeconds(now);
}

// The time zone's rules for the given date, daylight saving included, as the run-time
// library's localtime applies them.
LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) {
  FILETIME utcTime = win32::FromUnixSeconds(secondsSinceEpoch);
  SYSTEMTIME utc;
  SYSTEMTIME local;
  LocalTime result;
  if (!FileTimeToSystemTime(&utcTime, &utc)) return result;
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  result.year = local.wYear;
  result.month = local.wMonth;
  result.day = local.wDay;
  result.hour = local.wHour;
  result.minute = local.wMinute;
  result.second = local.wSecond;
  return result;
}

}  // namespace platform
