/*
 * Converts between seconds since the Unix epoch and local calendar fields, passing through
 * FILETIME and a UTC SYSTEMTIME in both directions. The time zone is the one set in the system.
 */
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
  // A time that SYSTEMTIME cannot express gives a default LocalTime; if only the zone step fails,
  // the fields are in UTC.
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

// The fields go local to UTC to FILETIME; a date that does not exist, such as 30 February, yields
// nullopt.
std::optional<std::int64_t> FromLocalTime(const LocalTime& local) {
  SYSTEMTIME given{};
  given.wYear = static_cast<WORD>(local.year);
  given.wMonth = static_cast<WORD>(local.month);
  given.wDay = static_cast<WORD>(local.day);
  given.wHour = static_cast<WORD>(local.hour);
  given.wMinute = static_cast<WORD>(local.minute);
  given.wSecond = static_cast<WORD>(local.second);
  SYSTEMTIME utc;
  FILETIME utcTime;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &given, &utc)) return std::nullopt;
  if (!SystemTimeToFileTime(&utc, &utcTime)) return std::nullopt;
  return win32::ToUnixSeconds(utcTime);
}

}  // namespace platform
