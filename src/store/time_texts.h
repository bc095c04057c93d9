#pragma once
// Every way the desk writes a local time, in one place: the list's modification column,
// the window's clock, a snapshot folder's name and its log's first line, and the times
// the terminal gives other programs.

#include <cstdint>
#include <string>

#include "platform/local_time.h"

namespace ruduvive {

// Column 2 of a row, "%d/%02d/%02d %02d:%02d" (no seconds).
std::string ModifiedText(const platform::LocalTime& t);

// The window's clock, "%d/%02d/%02d %02d:%02d:%02d".
std::string ClockText(const platform::LocalTime& t);

// A snapshot folder's name, 14 digits: "%04d%02d%02d%02d%02d%02d".
std::string SnapshotStamp(const platform::LocalTime& t);

// The value on a backup log's first line, "%04d/%02d/%02d %02d:%02d:%02d".
std::string LogDateTime(const platform::LocalTime& t);

// The moment in ISO 8601 as local time with its offset from UTC,
// "%04d-%02d-%02dT%02d:%02d:%02d+HH:MM" ("Z" never: the offset is always written).
std::string IsoLocalTimeText(std::int64_t secondsSinceEpoch);

}  // namespace ruduvive
