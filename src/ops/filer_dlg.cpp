#include "ops/filer_dlg.h"

#include "ops/probe_leftovers.h"
#include "ops/row_release.h"
#include "platform/local_time.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive {

CFilerDlg::CFilerDlg(CDropListCtrl& list, MessagePort& boxes, ShellPort& shell)
    : list_(list), boxes_(boxes), shell_(shell) {}

CFilerDlg::~CFilerDlg() = default;

StartOutcome CFilerDlg::LockWorkArea() {
  if (areaLock_ && areaLock_->state() == platform::FolderLock::State::kHeld) {
    return StartOutcome::kStarted;
  }
  areaLock_ = std::make_unique<platform::FolderLock>(work_area::Folder());
  switch (areaLock_->state()) {
    case platform::FolderLock::State::kHeld:
      return StartOutcome::kStarted;
    case platform::FolderLock::State::kHeldElsewhere:
      return StartOutcome::kAnotherDesk;
    case platform::FolderLock::State::kFailed:
      break;
  }
  boxes_.ErrorBox(messages::AreaLockFailed(work_area::Shown(work_area::Folder()),
                                           areaLock_->status().Describe()));
  return StartOutcome::kCannotLock;
}

StartOutcome CFilerDlg::Start() {
  const StartOutcome locked = LockWorkArea();
  if (locked != StartOutcome::kStarted) return locked;
  EnsureWorkArea();
  list_.LoadIncludeList();
  ops::PutBackProbeLeftovers(list_.rows(), boxes_);
  return StartOutcome::kStarted;
}

void CFilerDlg::EnsureWorkArea() {
  // Each notice right after its own step, so that a user who looks while it is shown
  // finds just what it says.
  if (work_area::CreateWorkFolder()) {
    boxes_.NoticeBox(messages::FolderCreatedNotice(work_area::Shown(work_area::WorkFolder())));
  }
  if (work_area::CreateBackupFolder()) {
    boxes_.NoticeBox(messages::FolderCreatedNotice(work_area::Shown(work_area::BackupFolder())));
  }
  if (work_area::CreateIncludeFileIfMissing()) {
    boxes_.NoticeBox(messages::FileCreatedNotice(work_area::Shown(work_area::IncludeFile())));
  }
}

std::string CFilerDlg::ClockText() {
  return ruduvive::ClockText(platform::ToLocalTime(platform::CurrentTime()));
}

CommandOutcome CFilerDlg::ForSelectedRows(Walk walk, UnsafeNameText unsafeName,
                                          const RowAction& act) {
  IncludeList& rows = list_.rows();
  if (rows.SelectedCount() == 0) {
    boxes_.SelectionNotice();
    return CommandOutcome::kNothingSelected;
  }
  const bool changeOneRow = walk == Walk::kChangeOneRow;
  if (changeOneRow) EnsureWorkArea();

  CommandOutcome outcome = CommandOutcome::kRefused;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) {
      boxes_.ErrorBox(unsafeName(entry.fileName));
      continue;
    }
    // A row without its work copy can be neither returned nor discarded; released, it
    // leaves the list, though what was asked has not been done.
    if (changeOneRow && ops::WorkCopyGone(entry)) {
      if (!ops::ConfirmAndReleaseRow(boxes_, entry)) continue;
      rows.RemoveAt(row);
      break;
    }
    if (!act(row, entry)) continue;
    outcome = CommandOutcome::kDone;
    if (changeOneRow) break;
  }
  if (changeOneRow) list_.SaveIncludeList();
  return outcome;
}

}  // namespace ruduvive
