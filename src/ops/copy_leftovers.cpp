#include "ops/copy_leftovers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/row_memory.h"
#include "store/work_area.h"

namespace ruduvive {

namespace {

// A killed copy into a snapshot leaves its temporary in the snapshot its command was
// making, the newest one then, and the next start removes it: only the snapshots made
// since the last start can hold one. The newest few are looked at, so that a backup
// folder of thousands of snapshots costs the start one listing, not thousands.
constexpr std::size_t kNewestSnapshotsLookedAt = 8;

void RemoveDeadCopiesInNewestSnapshots() {
  std::optional<std::vector<std::string>> snapshots =
      platform::ListFolder(work_area::BackupFolder());
  if (!snapshots) return;
  // Snapshot names sort in the order of their stamps.
  const std::size_t looked = std::min(kNewestSnapshotsLookedAt, snapshots->size());
  std::partial_sort(snapshots->begin(), snapshots->begin() + looked, snapshots->end(),
                    std::greater<>());
  for (std::size_t i = 0; i < looked; ++i) {
    RemoveDeadCopiesOnce(platform::JoinPath(work_area::BackupFolder(), (*snapshots)[i]) +
                         platform::kPathSeparator);
  }
}

}  // namespace

void RemoveDeadCopies(const IncludeList& rows) {
  RemoveDeadCopiesOnce(work_area::WorkFolder());
  RemoveDeadCopiesInNewestSnapshots();
  for (int row = 0; row < rows.Count(); ++row) RemoveDeadCopiesOnce(rows.Entry(row).sourceFolder);
  if (std::optional<SnapshotRecord> newest = NewestSnapshot(); newest && newest->usable()) {
    RemoveDeadCopiesOnce(platform::FolderPart(newest->sourcePath));
  }
}

void RemoveTemporariesOfKilledSaves() {
  for (const std::string& saved :
       {work_area::IncludeFile(), work_area::Folder() + kRowMemoryFileName}) {
    const std::string temporary = platform::TemporaryFor(saved);
    if (platform::NameExists(temporary)) platform::RemoveFile(temporary);
  }
}

}  // namespace ruduvive
