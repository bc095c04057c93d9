#include "ops/probe_leftovers.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "platform/rename_probe.h"
#include "store/file_tool.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/probe_leftover_texts.h"

namespace ruduvive::ops {
namespace {

bool NothingAt(const std::string& path) { return !platform::ReadFileStatus(path); }

// What the rows' folders hold. A folder that many rows share is listed once, so that a
// list of thousands of rows on a share costs a listing of each folder rather than a look
// at every file; a name the listing lacks, or one in a folder of a few rows, is looked at
// on its own. Every answer is the one a look at the file gives, the listing only finds
// the files that are there sooner.
class FolderContents {
 public:
  void CountRowIn(const std::string& folder) { ++rowsIn_[folder]; }

  bool Missing(const std::string& folder, const std::string& name) {
    if (rowsIn_[folder] >= kListedFromRows) {
      const std::optional<std::unordered_set<std::string>>& names = Listing(folder);
      if (names && names->count(name) != 0) return false;
    }
    return NothingAt(folder + name);
  }

 private:
  static constexpr int kListedFromRows = 8;

  const std::optional<std::unordered_set<std::string>>& Listing(const std::string& folder) {
    auto found = listings_.find(folder);
    if (found != listings_.end()) return found->second;
    std::optional<std::unordered_set<std::string>> names;
    if (std::optional<std::vector<std::string>> listed = platform::ListFolder(folder)) {
      names.emplace(listed->begin(), listed->end());
    }
    return listings_.emplace(folder, std::move(names)).first->second;
  }

  std::unordered_map<std::string, int> rowsIn_;
  std::unordered_map<std::string, std::optional<std::unordered_set<std::string>>> listings_;
};

// Whether the file under the folder's shared probe name is this row's source, as far as
// the desk can tell: taken in, it carries the mark and the row's modification time.
bool LooksLikeSourceOf(const IncludeEntry& row, const std::string& probePath) {
  std::optional<platform::FileStatus> status = platform::ReadFileStatus(probePath);
  return status && (status->attributes & platform::kAttrReadOnly) != 0 &&
         ModifiedText(platform::ToLocalTime(status->modified)) == row.modifiedText;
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
  Leftovers(const IncludeList& rows, MessagePort& boxes) : boxes_(boxes) {
    // The work copies matter only when a file stands under a probe name in the work
    // folder, which is seldom: one listing spares a look at every work copy.
    const bool workProbeLeft = WorkFolderHoldsProbeName();
    FolderContents folders;
    for (int row = 0; row < rows.Count(); ++row) {
      folders.CountRowIn(rows.Entry(row).sourceFolder);
      if (workProbeLeft) folders.CountRowIn(work_area::WorkFolder());
    }
    for (int row = 0; row < rows.Count(); ++row) {
      const IncludeEntry& entry = rows.Entry(row);
      if (!IsSafeFileName(entry.fileName)) continue;
      Row looked{entry, folders.Missing(entry.sourceFolder, entry.fileName),
                 workProbeLeft && folders.Missing(work_area::WorkFolder(), entry.fileName)};
      if (looked.sourceMissing) ++missingSourcesIn_[entry.sourceFolder];
      if (looked.workCopyMissing) ++missingWorkCopies_;
      rows_.push_back(std::move(looked));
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
    IncludeEntry entry;
    bool sourceMissing;
    bool workCopyMissing;
  };

  // A source under its own probe name is always this row's; the folder's shared probe
  // name only when this is the one row of the folder that misses its source.
  void PutBackSource(const Row& row) {
    if (!row.sourceMissing) return;
    const IncludeEntry& entry = row.entry;
    const std::string source = entry.sourceFolder + entry.fileName;
    int& missingHere = missingSourcesIn_[entry.sourceFolder];
    if (TryPutBack(entry, source + kProbeName, source)) {
      --missingHere;
      return;
    }
    const std::string shared = entry.sourceFolder + kProbeName;
    if (missingHere == 1 && LooksLikeSourceOf(entry, shared) && TryPutBack(entry, shared, source)) {
      --missingHere;
    }
  }

  // A work copy under its own probe name is always this row's. The work folder's bare
  // probe names, which older desks used, are shared by every row: only the one row that
  // misses its work copy may take a file from them.
  void PutBackWorkCopy(const Row& row) {
    if (!row.workCopyMissing) return;
    const std::string workCopy = work_area::WorkCopyPath(row.entry.fileName);
    for (const char* probeName : {kProbeName, kDiscardProbeName}) {
      if (TryPutBack(row.entry, workCopy + probeName, workCopy)) {
        --missingWorkCopies_;
        return;
      }
    }
    if (missingWorkCopies_ != 1) return;
    for (const char* probeName : {kProbeName, kDiscardProbeName}) {
      if (TryPutBack(row.entry, work_area::WorkFolder() + probeName, workCopy)) {
        --missingWorkCopies_;
        return;
      }
    }
  }

  bool TryPutBack(const IncludeEntry& row, const std::string& probePath,
                  const std::string& path) {
    if (!platform::PutBackUnderOwnName(probePath, path)) return false;
    boxes_.NoticeBox(messages::PutBackFromProbeName(row.fileName, probePath));
    return true;
  }

  std::vector<Row> rows_;
  std::map<std::string, int> missingSourcesIn_;  // by source folder
  int missingWorkCopies_ = 0;
  MessagePort& boxes_;
};

}  // namespace

void PutBackProbeLeftovers(const IncludeList& rows, MessagePort& boxes) {
  Leftovers(rows, boxes).PutBack();
}

}  // namespace ruduvive::ops
