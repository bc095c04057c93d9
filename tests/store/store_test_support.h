#pragma once
// What the store's tests share: a fresh current directory per test, the scripted
// message boxes, and the helpers for the fatal stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/include_list.h"
#include "support/scripted_ports.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {

// Each test runs in an empty temporary folder made the current directory, where the
// working area's relative paths lead.
class InFreshDirectory : public ::testing::Test {
 protected:
  TempFolder temp_;
  CurrentDirectoryGuard inTemp_{temp_.path()};
  ScriptedMessages boxes_;
};

// FatalExit ends the process with status -1: 255 as a POSIX parent sees it, -1 on
// Windows.
inline bool ExitedFatally(int status) {
  return ::testing::ExitedWithCode(255)(status) || ::testing::ExitedWithCode(-1)(status);
}

// A death-test pattern that matches `text` literally, whatever it holds.
inline std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string_view("\\.^$*+?()[]{}|").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// What the scripted FatalExit writes to standard error.
inline std::string FatalPattern(const std::string& text) { return Literally("fatal\n" + text); }

inline IncludeList ListOf(const std::vector<IncludeEntry>& entries) {
  IncludeList list;
  for (const IncludeEntry& entry : entries) list.Append(entry);
  return list;
}

inline std::vector<IncludeEntry> EntriesOf(const IncludeList& list) {
  std::vector<IncludeEntry> entries;
  for (int row = 0; row < list.Count(); ++row) entries.push_back(list.Entry(row));
  return entries;
}

inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace ruduvive::testing

namespace ruduvive {
// Rows in failure messages.
inline void PrintTo(const IncludeEntry& entry, std::ostream* out) {
  *out << "{" << entry.fileName << " | " << entry.sourceFolder << " | " << entry.modifiedText
       << "}";
}
}  // namespace ruduvive
