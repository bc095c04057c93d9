/*
 * Writes local times in fixed text layouts with snprintf, which cuts a text that would outgrow the
 * 64-byte buffer instead of overrunning it.
 */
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

}  // namespace ruduvive
