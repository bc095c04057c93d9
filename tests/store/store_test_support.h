#pragma once
// What the store's tests share: a fresh current directory per test and rows to save.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "store/include_list.h"
#include "support/fatal_stop.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {

// Each test runs in an empty temporary folder made the current directory, where the
// working area's relative paths lead.
class InFreshDirectory : public ::testing::Test {
 protected:
  TempFolder temp_;
  CurrentDirectoryGuard inTemp_{temp_.path()};
};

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

}  // namespace ruduvive::testing

namespace ruduvive {
// Rows in failure messages.
inline void PrintTo(const IncludeEntry& entry, std::ostream* out) {
  *out << "{" << entry.fileName << " | " << entry.sourceFolder << " | " << entry.modifiedText
       << "}";
}
}  // namespace ruduvive
