#pragma once
// The team view: the files held in the folders the user works with, a line each, as both
// windows show them beside the user's own list. The folders are those the rows of the
// list come from and those the user added (remembered in team-folders.txt); the files
// the window waits for are remembered in waits.txt and marked in their lines. Listing
// the folders is TeamListing's (one listing per folder, on any thread); this class lives
// on the window's thread and turns a listing into lines.

#include <string>
#include <vector>

#include "ops/file_holds.h"
#include "platform/os_status.h"
#include "store/include_list.h"

namespace ruduvive {

struct TeamLine {
  std::string path;  // the held file
  std::string fileName;
  std::string holder;   // name and login
  std::string machine;
  std::string since;    // as the list shows times
  std::string how;      // by a desk, by an office program
  std::string state;    // this desk's own, waited for, both or neither
  std::string folder;   // the file's folder, as shown
  bool own = false;
  bool waitedFor = false;
  bool operator==(const TeamLine&) const = default;
};

// What one refresh found: the holds of every folder that could be listed, and how each
// waited file stands (one look at each; they are few).
struct TeamListing {
  std::vector<FileHold> holds;
  std::vector<FileHold> waited;
};

// Lists the folders once each and looks at the waited files. Any thread.
TeamListing ListTeamFolders(const std::vector<std::string>& folders,
                            const std::vector<std::string>& waited);

// A folder as the view keeps it: absolute, ending with the separator.
std::string TeamFolderForm(const std::string& folder);

class TeamView {
 public:
  // The added folders and the waits as the desk's files hold them.
  TeamView();

  // The folders to list: the rows' source folders, then the added ones, then those of
  // the waited files, each once.
  std::vector<std::string> Folders(const IncludeList& rows) const;
  const std::vector<std::string>& AddedFolders() const { return added_; }
  // Each rewrites team-folders.txt; the change stays in memory when that fails.
  platform::OsStatus AddFolder(const std::string& folder);
  platform::OsStatus RemoveFolder(const std::string& folder);

  const std::vector<std::string>& Waits() const { return waits_; }
  bool IsWaitedFor(const std::string& path) const;
  // Each rewrites waits.txt; the change stays in memory when that fails.
  platform::OsStatus AddWait(const std::string& path);
  platform::OsStatus RemoveWait(const std::string& path);

  // The lines of a listing, in the order of their paths; a waited file that nobody
  // holds at the moment has a line of its own. True when they changed.
  bool Show(const TeamListing& listing);
  const std::vector<TeamLine>& Lines() const { return lines_; }
  // The waited files that the listing found free.
  std::vector<std::string> FreeWaits(const TeamListing& listing) const;

 private:
  std::vector<std::string> added_;
  std::vector<std::string> waits_;
  std::vector<TeamLine> lines_;
};

// The line of one hold; `waitedFor` marks it.
TeamLine LineOf(const FileHold& found, bool waitedFor);

}  // namespace ruduvive
