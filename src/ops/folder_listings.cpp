/*
 * Answers questions about names from a per-folder cache that is filled on first demand. Missing
 * and Holds fall back to a status look where the listing cannot settle the answer. Folder strings
 * must end in a separator, since names are appended to them directly.
 */
#include "ops/folder_listings.h"

#include <iterator>
#include <utility>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"

namespace ruduvive {
namespace {

bool NothingAt(const std::string& path) { return !platform::ReadFileStatus(path); }

}  // namespace

FolderListings::FolderListings(const IncludeList& rows) {
  for (int row = 0; row < rows.Count(); ++row) ++rowsIn_[rows.Entry(row).sourceFolder];
}

bool FolderListings::Missing(const std::string& folder, const std::string& name) {
  return !Listed(folder, name) && NothingAt(folder + name);
}

bool FolderListings::Holds(const std::string& folder, const std::string& name) {
  const Names* names = Listing(folder);
  if (names && *names) return (*names)->count(name) != 0;
  return !NothingAt(folder + name);
}

bool FolderListings::Listed(const std::string& folder, const std::string& name) {
  const Names* names = Listing(folder);
  return names && *names && (*names)->count(name) != 0;
}

const FolderListings::Names* FolderListings::Listing(const std::string& folder) {
  auto counted = rowsIn_.find(folder);
  // With 7 counted rows a folder is still looked at name by name; with 8 it is listed.
  if (counted == rowsIn_.end() || counted->second < kListedFromRows) return nullptr;
  auto found = listings_.find(folder);
  if (found != listings_.end()) return &found->second;
  Names names;
  // A failed listing is cached as nullopt, so it is not tried again until Changed erases it.
  if (std::optional<std::vector<std::string>> listed = platform::ListFolder(folder)) {
    names.emplace(std::make_move_iterator(listed->begin()), std::make_move_iterator(listed->end()));
  }
  return &listings_.emplace(folder, std::move(names)).first->second;
}

}  // namespace ruduvive
