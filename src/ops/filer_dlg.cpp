#include "ops/filer_dlg.h"

#include "ops/row_release.h"
#include "platform/local_time.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive {

void CFilerDlg::Start() {
  EnsureWorkArea();
  list_.LoadIncludeList();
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
