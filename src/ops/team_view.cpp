#include "ops/team_view.h"

#include <algorithm>
#include <map>

#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "store/remembered_paths.h"
#include "store/time_texts.h"
#include "ops/texts/team_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::team;

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

bool Remove(std::vector<std::string>& list, const std::string& item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

std::string SinceText(const Hold& hold) {
  if (hold.sinceSeconds) return ModifiedText(platform::ToLocalTime(*hold.sinceSeconds));
  return hold.record.since;
}

std::string ShownFolder(const std::string& path) {
  std::string folder = platform::FolderPart(path);
  if (folder.size() > 1 && folder.back() == platform::kPathSeparator) folder.pop_back();
  return folder;
}

std::string StateText(bool own, bool waitedFor) {
  std::string state;
  if (own) state += text::kOwnHold;
  if (waitedFor) {
    if (!state.empty()) state += text::kStateSeparator;
    state += text::kWaitedFor;
  }
  return state;
}

}  // namespace

std::string TeamFolderForm(const std::string& folder) {
  std::string absolute = platform::AbsolutePath(folder);
  if (absolute.empty() || absolute.back() != platform::kPathSeparator) {
    absolute += platform::kPathSeparator;
  }
  return absolute;
}

TeamListing ListTeamFolders(const std::vector<std::string>& folders,
                            const std::vector<std::string>& waited) {
  TeamListing listing;
  for (const std::string& folder : folders) {
    if (std::optional<std::vector<FileHold>> held = LookUpHoldsInFolder(folder)) {
      for (FileHold& found : *held) listing.holds.push_back(std::move(found));
    }
  }
  for (const std::string& path : waited) listing.waited.push_back(LookUpHold(path));
  return listing;
}

TeamLine LineOf(const FileHold& found, bool waitedFor) {
  TeamLine line;
  line.path = found.path;
  line.fileName = platform::NamePart(found.path);
  line.folder = ShownFolder(found.path);
  line.waitedFor = waitedFor;
  const HolderRecord& r = found.hold.record;
  switch (found.state) {
    case FileHold::State::kTakenByDesk:
      line.holder = text::HolderName(r.name, r.login);
      line.machine = r.host;
      line.since = SinceText(found.hold);
      line.how = text::kByDesk;
      line.own = IsThisDesksRecord(found.hold);
      break;
    case FileHold::State::kOpenInOfficeProgram:
      line.holder = text::HolderName(r.name, r.login);
      line.machine = r.host;
      line.since = SinceText(found.hold);
      line.how = text::kByOfficeProgram;
      break;
    case FileHold::State::kReadOnlyWithoutRecord:
      line.how = text::kReadOnlyWithoutRecord;
      break;
    case FileHold::State::kFree:
    case FileHold::State::kNotThere:
      break;
  }
  line.state = StateText(line.own, waitedFor);
  return line;
}

TeamView::TeamView()
    : added_(ReadRememberedPaths(TeamFoldersFile())), waits_(ReadRememberedPaths(WaitsFile())) {}

std::vector<std::string> TeamView::Folders(const IncludeList& rows) const {
  std::vector<std::string> folders;
  for (int row = 0; row < rows.Count(); ++row) {
    const std::string& source = rows.Entry(row).sourceFolder;
    if (!source.empty()) AddOnce(folders, TeamFolderForm(source));
  }
  for (const std::string& folder : added_) AddOnce(folders, folder);
  for (const std::string& path : waits_) AddOnce(folders, platform::FolderPart(path));
  return folders;
}

platform::OsStatus TeamView::AddFolder(const std::string& folder) {
  AddOnce(added_, TeamFolderForm(folder));
  return WriteRememberedPaths(TeamFoldersFile(), added_);
}

platform::OsStatus TeamView::RemoveFolder(const std::string& folder) {
  Remove(added_, folder);
  return WriteRememberedPaths(TeamFoldersFile(), added_);
}

bool TeamView::IsWaitedFor(const std::string& path) const {
  return std::find(waits_.begin(), waits_.end(), path) != waits_.end();
}

platform::OsStatus TeamView::AddWait(const std::string& path) {
  AddOnce(waits_, path);
  return WriteRememberedPaths(WaitsFile(), waits_);
}

platform::OsStatus TeamView::RemoveWait(const std::string& path) {
  Remove(waits_, path);
  return WriteRememberedPaths(WaitsFile(), waits_);
}

bool TeamView::Show(const TeamListing& listing) {
  std::map<std::string, TeamLine> byPath;
  for (const FileHold& found : listing.holds) {
    byPath.emplace(found.path, LineOf(found, IsWaitedFor(found.path)));
  }
  // A waited file shows whether or not its folder's listing found it held: free for a
  // moment before this desk takes it in, under a probe name, or held by a program the
  // lock files do not tell of.
  for (const FileHold& found : listing.waited) {
    if (IsWaitedFor(found.path)) byPath.emplace(found.path, LineOf(found, true));
  }
  std::vector<TeamLine> lines;
  lines.reserve(byPath.size());
  for (auto& [path, line] : byPath) lines.push_back(std::move(line));
  if (lines == lines_) return false;
  lines_ = std::move(lines);
  return true;
}

std::vector<std::string> TeamView::FreeWaits(const TeamListing& listing) const {
  std::vector<std::string> free;
  for (const FileHold& found : listing.waited) {
    if (found.state == FileHold::State::kFree && IsWaitedFor(found.path)) free.push_back(found.path);
  }
  return free;
}

}  // namespace ruduvive
