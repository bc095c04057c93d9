// Discarding a file: after a question and a probe of the work copy, the source file is
// released (made writable), the work copy is backed up and deleted and its row removed.
// The source file's content is never touched. The include list is saved after every
// walk.

#include <string>

#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "platform/file_system.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/discard_file_texts.h"

namespace ruduvive {
namespace {

namespace text = messages::discard_file;

const char kProbeName[] = "kuvrename.ren";

// True when the row was discarded; false when declined or refused (already told).
bool DiscardOne(MessagePort& boxes, const IncludeEntry& row) {
  const std::string& fileName = row.fileName;
  const std::string workCopy = work_area::WorkCopyPath(fileName);
  if (!IsSafeFileName(fileName)) {
    boxes.ErrorBox(text::UnsafeName(fileName));
    return false;
  }
  if (!boxes.ConfirmQuestion(text::ConfirmErase(fileName))) return false;
  if (ProbeRename(workCopy, work_area::WorkFolder() + kProbeName)) {
    boxes.ErrorBox(text::WorkInUse(fileName));
    return false;
  }
  const std::string sourcePath = row.sourceFolder + fileName;
  // Deleting the work copy would delete the source itself.
  if (ops::SameExistingFile(sourcePath, workCopy)) {
    boxes.ErrorBox(text::SameFile(fileName));
    return false;
  }
  if (SetWritable(sourcePath) != 0) {
    boxes.ErrorBox(text::MarkFailed(fileName));
    return false;
  }
  CFileTool tool;
  std::string snapshot =
      BeginBackupSnapshot(SnapshotKind::BeforeDiscard, fileName, sourcePath, boxes);
  if (CopyIntoSnapshot(tool, snapshot, fileName, workCopy) != 0) {
    boxes.FatalExit(text::BackupFailed());
  }
  platform::RemoveFile(workCopy);
  return true;
}

}  // namespace

CommandOutcome CFilerDlg::DiscardFile() {
  IncludeList& rows = list_.rows();
  if (rows.SelectedCount() == 0) {
    boxes_.SelectionNotice();
    return CommandOutcome::kNothingSelected;
  }
  const int count = rows.Count();
  EnsureWorkArea();

  CommandOutcome outcome = CommandOutcome::kRefused;
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    if (DiscardOne(boxes_, rows.Entry(row))) {
      rows.RemoveAt(row);
      outcome = CommandOutcome::kDone;
      break;
    }
  }
  list_.SaveIncludeList();
  return outcome;
}

}  // namespace ruduvive
