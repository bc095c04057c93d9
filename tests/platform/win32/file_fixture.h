#pragma once
// Reading and setting what the Win32 layer carries, straight through the W functions,
// so that the tests do not check the layer with itself.

#include <windows.h>

#include <cstdint>
#include <string>

namespace ruduvive::testing {

std::wstring Wide(const std::string& utf8);

// INVALID_FILE_ATTRIBUTES when the file is missing.
DWORD AttributesOf(const std::string& path);
// Fails the test when the attributes cannot be set.
void GiveAttributes(const std::string& path, DWORD attributes);
// The bits a test gives, by name ("ArchiveHidden"; "Normal" for none of them), as the
// name of a test case.
std::string AttributeNames(DWORD attributes);

struct FileTimes {
  FILETIME created;
  FILETIME accessed;
  FILETIME modified;
};
// 100 ns ticks since 1601 from seconds since 1970 and a sub-second part.
FILETIME FileTimeOf(std::int64_t unixSeconds, std::int64_t ticks = 0);
void GiveTimes(const std::string& path, const FileTimes& times);
FileTimes TimesOf(const std::string& path);
bool operator==(const FILETIME& a, const FILETIME& b);

}  // namespace ruduvive::testing
