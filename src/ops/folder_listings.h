#pragma once
// What the rows' folders hold, for the start's mending. A folder that many rows share is
// listed once for every step of the mend, so that a list of thousands of rows on a share
// costs one listing of each folder rather than a look at every file; a folder of a few
// rows is looked at a name at a time. A step that changes names in a folder says so, and
// the folder is listed again when it is next asked about.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "store/include_list.h"

namespace ruduvive {

class FolderListings {
 public:
  // Counts the rows of each source folder.
  explicit FolderListings(const IncludeList& rows);

  // The work folder is listed as well when `rows` rows ask about it.
  void CountRowsIn(const std::string& folder, int rows) { rowsIn_[folder] += rows; }

  // Whether nothing stands under the name: a name the listing lacks (under another
  // spelling, say) is looked at on its own, so the answer is the one a look gives.
  bool Missing(const std::string& folder, const std::string& name);
  // Whether a file stands under the name, by the folder's listing where it has one: for
  // names that are seldom there, such as a probe name or a backup name.
  bool Holds(const std::string& folder, const std::string& name);
  // Whether the listing holds the name exactly; false when the folder is not listed.
  bool Listed(const std::string& folder, const std::string& name);

  // Names in the folder were made, renamed or removed.
  void Changed(const std::string& folder) { listings_.erase(folder); }

 private:
  using Names = std::optional<std::unordered_set<std::string>>;
  static constexpr int kListedFromRows = 8;

  // The folder's names; nullptr when it has too few rows to be listed.
  const Names* Listing(const std::string& folder);

  std::unordered_map<std::string, int> rowsIn_;
  std::unordered_map<std::string, Names> listings_;
};

}  // namespace ruduvive
