#include "ops/filer_dlg.h"

#include "ops/row_checks.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "store/row_fields.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/shared_fragments.h"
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

std::string_view CFilerDlg::RowRefusal(Walk walk, int row) {
  const IncludeList& rows = list_.rows();
  switch (FaultOfRow(rows.Entry(row))) {
    case RowFault::kUnsafeName: return messages::kUnsafeName;
    case RowFault::kUnsafeSourceFolder: return messages::kUnsafeSourceFolder;
    case RowFault::kNone: break;
  }
  if (walk != Walk::kChangeOneRow) return {};
  // The work folder finds this name under another spelling: the file there is another
  // row's work copy, or at least not this row's.
  if (platform::FoundUnderAnotherSpelling(work_area::WorkFolder(), rows.Entry(row).fileName)) {
    return messages::kWorkCopyUnderAnotherSpelling;
  }
  // Two rows on one work copy: returning or discarding either would take the other's
  // work copy, or send it to the wrong source.
  const bool ignoresCase = platform::FolderIgnoresCase(work_area::WorkFolder());
  if (ops::AnotherRowNamesTheWorkCopyOf(rows, row, ignoresCase)) return messages::kListedTwice;
  return {};
}

CommandOutcome CFilerDlg::ForSelectedRows(Walk walk, UnsafeRowText unsafeRow,
                                          const RowAction& act) {
  IncludeList& rows = list_.rows();
  if (rows.SelectedCount() == 0) {
    boxes_.SelectionNotice();
    return CommandOutcome::kNothingSelected;
  }
  const bool changeOneRow = walk == Walk::kChangeOneRow;
  if (changeOneRow) {
    EnsureWorkArea();
    if (work_area::IncludeFileRefusesSaving()) {
      boxes_.ErrorBox(
          messages::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile())));
      return CommandOutcome::kRefused;
    }
  }

  CommandOutcome outcome = CommandOutcome::kRefused;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    const IncludeEntry& entry = rows.Entry(row);
    if (std::string_view refusal = RowRefusal(walk, row); !refusal.empty()) {
      boxes_.ErrorBox(unsafeRow(entry.fileName, refusal));
      continue;
    }
    if (!act(row, entry)) continue;
    outcome = CommandOutcome::kDone;
    if (changeOneRow) break;
  }
  if (changeOneRow) list_.SaveIncludeList();
  return outcome;
}

}  // namespace ruduvive
