#include "ops/probe_leftovers.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/file_identity.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/rename_probe.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/probe_leftover_texts.h"

namespace ruduvive {
namespace {

bool NothingAt(const std::string& path) { return !platform::ReadFileStatus(path); }

// Whether the file at `path` is the row's source as the desk remembered it at take-in.
bool ProvedSource(const RememberedRow* remembered, const std::string& path) {
  if (remembered == nullptr) return false;
  std::optional<platform::FileIdentity> found = platform::ReadFileIdentity(path);
  return found && *found == remembered->source;
}

// What the desk's own probe, killed on its way back, leaves of a file it holds: the file
// under its own probe name and nothing under its name (on a share without a no-replace
// rename, the placeholder that was to take the name may wait beside it). The file is the
// source then, even one that a colleague changed after the take-in: the desk's record
// beside the name holds off every other desk's probe of it (store/file_tool.h).
bool LeftByOwnProbeOfHeldFile(const std::string& source) {
  return IsThisDesksRecord(ReadHold(source));
}

// What a probe killed between its placeholder and its rename back leaves under the
// source's own name: an empty file of this user's, or one holding the desk's mark.
bool IsPlaceholderUnderName(const std::string& path) {
  if (platform::IsOwnPlaceholder(path)) return true;
  std::optional<platform::FileIdentity> found = platform::ReadFileIdentity(path);
  return found && found->size == 0 && found->owner == platform::CurrentOwner();
}

bool EndsWith(const std::string& name, std::string_view end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// True when some name in the work folder ends in a probe name (its own, or a work copy's
// under its probe name), or the folder cannot be listed.
bool WorkFolderHoldsProbeName() {
  std::optional<std::vector<std::string>> names = platform::ListFolder(work_area::WorkFolder());
  if (!names) return true;
  for (const std::string& name : *names) {
    if (EndsWith(name, kProbeName) || EndsWith(name, kDiscardProbeName)) return true;
  }
  return false;
}

// Each row's files are looked at once: a list of thousands of rows on a share must not
// cost a look at every row for every row that misses a file.
class Leftovers {
 public:
  Leftovers(const IncludeList& rows, const RowMemory& memory, FolderListings& folders,
            MessagePort& boxes)
      : folders_(folders), boxes_(boxes) {
    // The work copies matter only when a file stands under a probe name in the work
    // folder, which is seldom: one listing spares a look at every work copy.
    const bool workProbeLeft = WorkFolderHoldsProbeName();
    if (workProbeLeft) folders_.CountRowsIn(work_area::WorkFolder(), rows.Count());
    for (int row = 0; row < rows.Count(); ++row) {
      const IncludeEntry& entry = rows.Entry(row);
      if (!IsSafeFileName(entry.fileName)) continue;
      Row looked{&entry, memory.Find(entry.sourceFolder + entry.fileName),
                 folders_.Missing(entry.sourceFolder, entry.fileName),
                 workProbeLeft && folders_.Missing(work_area::WorkFolder(), entry.fileName)};
      if (looked.sourceMissing) ++missingSourcesIn_[entry.sourceFolder];
      if (looked.workCopyMissing) ++missingWorkCopies_;
      rows_.push_back(std::move(looked));
    }
    if (workProbeLeft) {
      for (const char* probeName : {kProbeName, kDiscardProbeName}) {
        RemoveDeadPlaceholder(nullptr, work_area::WorkFolder() + probeName);
      }
    }
  }

  void PutBack() {
    for (const Row& row : rows_) {
      PutBackSource(row);
      PutBackWorkCopy(row);
    }
  }

 private:
  struct Row {
    const IncludeEntry* entry;  // the list's own, which the mend does not change
    const RememberedRow* remembered;  // nullptr: the desk remembers nothing of the row
    bool sourceMissing;
    bool workCopyMissing;
  };

  // A source under its own probe name is the row's when the memory proves it, or the
  // desk's own probe of the file it holds left it there (and the source is the one the
  // folder misses), or, for a row without memory, always (nobody else probes under that
  // name); the folder's shared
  // probe name only when the memory proves it and this is the one row of the folder that
  // misses its source. A placeholder of the desk's under the source's name gives way.
  void PutBackSource(const Row& row) {
    const IncludeEntry& entry = *row.entry;
    const std::string source = entry.sourceFolder + entry.fileName;
    const std::string own = source + kProbeName;
    const std::string shared = entry.sourceFolder + kProbeName;
    // Take-ins and returns both probe under the source's own probe name; a kill in either
    // can leave the source there, with or without a placeholder under its name.
    bool ownLeft = folders_.Holds(entry.sourceFolder, entry.fileName + kProbeName);
    if (ownLeft && RemoveDeadPlaceholder(&entry, own)) ownLeft = false;
    const bool sharedLeft = SharedProbeLeftIn(entry);
    if (!ownLeft && !sharedLeft) return;
    if (!row.sourceMissing) {
      PutBackOverPlaceholder(row, ownLeft ? own : std::string(), sharedLeft ? shared : std::string());
      return;
    }
    int& missingHere = missingSourcesIn_[entry.sourceFolder];
    if (ownLeft) {
      const bool ours = row.remembered == nullptr || ProvedSource(row.remembered, own) ||
                        (missingHere == 1 && LeftByOwnProbeOfHeldFile(source));
      if (ours && TryPutBack(entry, own, source)) {
        --missingHere;
        return;
      }
      boxes_.NoticeBox(texts::ProbeNameLeftAlone(entry.fileName, own));
    }
    if (!sharedLeft) return;
    if (missingHere == 1 && ProvedSource(row.remembered, shared) &&
        TryPutBack(entry, shared, source)) {
      --missingHere;
      sharedLeft_[entry.sourceFolder] = false;
      return;
    }
    boxes_.NoticeBox(texts::ProbeNameLeftAlone(entry.fileName, shared));
  }

  // The source's name is taken: only a placeholder of this user's may give way there,
  // and only to a file beside it under a probe name that the memory proves the source.
  void PutBackOverPlaceholder(const Row& row, const std::string& own, const std::string& shared) {
    const IncludeEntry& entry = *row.entry;
    const std::string source = entry.sourceFolder + entry.fileName;
    if (!IsPlaceholderUnderName(source)) return;
    // A placeholder with this desk's mark was made by its own probe on the way back, after
    // that probe had moved the file to the file's own probe name: what stands there is the
    // file, even one a colleague changed after the take-in.
    const bool movedByOwnProbe =
        !own.empty() && platform::IsOwnPlaceholder(source) && platform::IsPlainFile(own);
    const std::string proved = movedByOwnProbe ? own
                               : !own.empty() && ProvedSource(row.remembered, own) ? own
                               : !shared.empty() && ProvedSource(row.remembered, shared)
                                   ? shared
                                   : std::string();
    if (proved.empty()) {
      boxes_.NoticeBox(texts::ProbeNameLeftAlone(entry.fileName, own.empty() ? shared : own));
      return;
    }
    if (!platform::RemoveFile(source)) return;
    folders_.Changed(entry.sourceFolder);
    if (TryPutBack(entry, proved, source) && proved == shared) {
      sharedLeft_[entry.sourceFolder] = false;
    }
  }

  // Whether a file stands under the folder's shared probe name, looked at once a folder;
  // a dead placeholder of the desk's there goes at that look.
  bool SharedProbeLeftIn(const IncludeEntry& row) {
    const std::string& folder = row.sourceFolder;
    auto known = sharedLeft_.find(folder);
    if (known != sharedLeft_.end()) return known->second;
    const std::string shared = folder + kProbeName;
    bool left = !NothingAt(shared);
    if (left && RemoveDeadPlaceholder(&row, shared)) left = false;
    return sharedLeft_[folder] = left;
  }

  // A work copy under its own probe name is always this row's. The work folder's bare
  // probe names, which older desks used, are shared by every row: only the one row that
  // misses its work copy may take a file from them.
  void PutBackWorkCopy(const Row& row) {
    if (!row.workCopyMissing) return;
    const std::string workCopy = work_area::WorkCopyPath(row.entry->fileName);
    for (const char* probeName : {kProbeName, kDiscardProbeName}) {
      if (TryPutBack(*row.entry, workCopy + probeName, workCopy)) {
        --missingWorkCopies_;
        return;
      }
    }
    if (missingWorkCopies_ != 1) return;
    for (const char* probeName : {kProbeName, kDiscardProbeName}) {
      if (TryPutBack(*row.entry, work_area::WorkFolder() + probeName, workCopy)) {
        --missingWorkCopies_;
        return;
      }
    }
  }

  // A placeholder holding this desk's mark is dead: one desk runs per working area, and
  // this one has not probed anything yet. Told under the row's name, or the work folder's.
  bool RemoveDeadPlaceholder(const IncludeEntry* row, const std::string& path) {
    if (!platform::IsOwnPlaceholder(path) || !platform::RemoveFile(path)) return false;
    folders_.Changed(platform::FolderPart(path));
    boxes_.NoticeBox(texts::PlaceholderRemoved(
        row ? row->fileName : work_area::Shown(work_area::WorkFolder()), path));
    return true;
  }

  bool TryPutBack(const IncludeEntry& row, const std::string& probePath,
                  const std::string& path) {
    if (!platform::PutBackUnderOwnName(probePath, path)) return false;
    folders_.Changed(platform::FolderPart(probePath));
    folders_.Changed(platform::FolderPart(path));
    boxes_.NoticeBox(texts::PutBackFromProbeName(row.fileName, probePath));
    return true;
  }

  FolderListings& folders_;
  std::vector<Row> rows_;
  std::map<std::string, int> missingSourcesIn_;  // by source folder
  std::map<std::string, bool> sharedLeft_;       // by source folder
  int missingWorkCopies_ = 0;
  MessagePort& boxes_;
};

}  // namespace

void PutBackProbeLeftovers(const IncludeList& rows, const RowMemory& memory,
                           FolderListings& folders, MessagePort& boxes) {
  Leftovers(rows, memory, folders, boxes).PutBack();
}

}  // namespace ruduvive
