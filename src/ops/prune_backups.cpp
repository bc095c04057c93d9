// Pruning the backup folder, only when the user asks: whole snapshots older than the
// given days go, after a question, but never the newest snapshot of any source (the
// last rescue of each file stays whatever its age) and never one whose log cannot be
// read (nothing says what it holds).

#include <set>
#include <string>
#include <vector>

#include "ops/filer_dlg.h"
#include "ops/snapshot_choices.h"
#include "platform/local_time.h"
#include "store/backup_snapshot.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/restore_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::prune;

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// The snapshots to remove, newest first: usable, holding nothing but their log and copy,
// taken before the cut-off stamp, and each one a source's older snapshot.
std::vector<SnapshotRecord> OlderSnapshots(int days) {
  const std::string cutOff =
      SnapshotStamp(platform::ToLocalTime(platform::CurrentTime() - days * kSecondsPerDay));
  std::set<std::string> newestSeen;
  std::vector<SnapshotRecord> older;
  for (SnapshotRecord& snapshot : ListSnapshots()) {
    if (!snapshot.usable()) continue;
    const bool newestOfItsSource = newestSeen.insert(snapshot.sourcePath).second;
    if (newestOfItsSource || !snapshot.onlyLogAndCopy || snapshot.Stamp() >= cutOff) continue;
    older.push_back(std::move(snapshot));
  }
  return older;
}

}  // namespace

CommandOutcome CFilerDlg::PruneBackups(int days) {
  MendIfDue();
  const std::vector<SnapshotRecord> older = OlderSnapshots(days);
  if (older.empty()) {
    // Nothing is older: there is nothing to do, which is done.
    boxes_.NoticeBox(text::NothingToRemove(days));
    return CommandOutcome::kDone;
  }
  std::uint64_t total = 0;
  for (const SnapshotRecord& snapshot : older) total += snapshot.size;
  if (!boxes_.ConfirmWarning(text::ConfirmRemove(days, older.size(), SizeText(total)))) {
    return CommandOutcome::kDeclined;
  }
  std::size_t removed = 0;
  bool failed = false;
  std::uint64_t freed = 0;
  for (const SnapshotRecord& snapshot : older) {
    if (platform::OsStatus gone = RemoveSnapshot(snapshot); !gone) {
      boxes_.ErrorBox(text::RemoveFailed(work_area::Shown(snapshot.folder), gone.Describe()));
      failed = true;
      continue;
    }
    ++removed;
    freed += snapshot.size;
  }
  boxes_.NoticeBox(text::Removed(removed, SizeText(freed)));
  return failed ? CommandOutcome::kRefused : CommandOutcome::kDone;
}

}  // namespace ruduvive
