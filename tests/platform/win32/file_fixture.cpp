/*
 * Sets and reads file attributes and times directly through Win32 calls, and builds the values and
 * names that tests feed into them. Paths arrive as UTF-8 and pass through Wide before each system
 * call. A failed setter, or a failed read of times, records a nonfatal test failure, so the
 * calling test runs on; a failed attribute read only shows in the returned value.
 */
#include "file_fixture.h"

#include <gtest/gtest.h>

namespace ruduvive::testing {

std::wstring Wide(const std::string& utf8) {
  // The explicit size keeps a terminator out of the count. For an empty string the call returns 0,
  // and the result stays empty.
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

// The read-only mark last: Wine records hidden and system only on a writable file.
void GiveAttributes(const std::string& path, DWORD attributes) {
  std::wstring wide = Wide(path);
  DWORD withoutMark = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  // READONLY with HIDDEN goes on as HIDDEN first, then both. READONLY alone leaves 0, so the first
  // call passes FILE_ATTRIBUTE_NORMAL, the value for a file without other bits.
  if (!SetFileAttributesW(wide.c_str(), withoutMark == 0 ? FILE_ATTRIBUTE_NORMAL : withoutMark) ||
      !SetFileAttributesW(wide.c_str(), attributes)) {
    ADD_FAILURE() << "SetFileAttributesW " << path << ": " << GetLastError();
  }
}

std::string AttributeNames(DWORD attributes) {
  struct Named {
    DWORD bit;
    const char* name;
  };
  static constexpr Named kNames[] = {{FILE_ATTRIBUTE_ARCHIVE, "Archive"},
                                     {FILE_ATTRIBUTE_HIDDEN, "Hidden"},
                                     {FILE_ATTRIBUTE_READONLY, "ReadOnly"},
                                     {FILE_ATTRIBUTE_SYSTEM, "System"}};
  std::string names;
  for (const Named& named : kNames) {
    if (attributes & named.bit) names += named.name;
  }
  return names.empty() ? "Normal" : names;
}

FILETIME FileTimeOf(std::int64_t unixSeconds, std::int64_t ticks) {
  // For 1,000,000,000 seconds and 5,000,000 ticks (half a second) the sum is
  // 126,444,736,005,000,000, which is then split into two 32-bit halves.
  std::uint64_t value =
      static_cast<std::uint64_t>(unixSeconds * 10'000'000 + ticks + 116'444'736'000'000'000);
  return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

void GiveTimes(const std::string& path, const FileTimes& times) {
  HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE ||
      !SetFileTime(file, &times.created, &times.accessed, &times.modified)) {
    ADD_FAILURE() << "cannot set the times of " << path << ": " << GetLastError();
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

FileTimes TimesOf(const std::string& path) {
  // Zeroed first, so a failed read returns zero times rather than stray memory.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
    ADD_FAILURE() << "GetFileAttributesExW " << path << ": " << GetLastError();
  }
  return {data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime};
}

// FILETIME has no comparison of its own. Argument-dependent lookup does not search this namespace
// for a global type, so tests write EXPECT_TRUE(a == b) instead of EXPECT_EQ.
bool operator==(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

}  // namespace ruduvive::testing
