#include "store/time_texts.h"

#include <cstdio>

namespace ruduvive {
namespace {

// `format` must take six numbers, in the order year to second.
std::string Formatted(const char* format, const platform::LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

std::string ModifiedText(const platform::LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

std::string ClockText(const platform::LocalTime& t) {
  return Formatted("%d/%02d/%02d %02d:%02d:%02d", t);
}

// Zero padding makes names sort by time: 2024/3/5 7:08:09 gives 20240305070809.
std::string SnapshotStamp(const platform::LocalTime& t) {
  return Formatted("%04d%02d%02d%02d%02d%02d", t);
}

std::string LogDateTime(const platform::LocalTime& t) {
  return Formatted("%04d/%02d/%02d %02d:%02d:%02d", t);
}

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

// The offset is what the local fields say beyond the moment itself, so that it is the
// one the run-time library applied to this very moment (summer time included).
std::string IsoLocalTimeText(std::int64_t secondsSinceEpoch) {
  const platform::LocalTime t = platform::ToLocalTime(secondsSinceEpoch);
  const std::int64_t asIfUtc = DaysFromCivil(t.year, t.month, t.day) * 86400 +
                               t.hour * 3600 + t.minute * 60 + t.second;
  const std::int64_t offsetMinutes = (asIfUtc - secondsSinceEpoch) / 60;
  const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, offsetMinutes < 0 ? '-' : '+',
                static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
  return text;
}

}  // namespace ruduvive
