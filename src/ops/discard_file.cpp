// Discarding a file: after a question and a probe of the work copy, the source file is
// released (made writable), the work copy is backed up and deleted and its row removed.
// The source file's content is never touched. The include list is saved after every
// walk.

#include <string>

#include "ops/backup_step.h"
#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "ops/watched_copy.h"
#include "store/file_tool.h"
#include "store/work_area.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/progress_texts.h"

namespace ruduvive {
namespace {

namespace text = messages::discard_file;

// True when the row was discarded; false when declined or refused (already told).
bool DiscardOne(MessagePort& boxes, ProgressPort& progress, const IncludeEntry& row) {
  const std::string& fileName = row.fileName;
  const std::string workCopy = work_area::WorkCopyPath(fileName);
  if (!boxes.ConfirmQuestion(text::ConfirmErase(fileName))) return false;
  if (ProbeRename(workCopy, work_area::WorkFolder() + kDiscardProbeName) == ProbeResult::kInUse) {
    boxes.ErrorBox(text::WorkInUse(fileName));
    return false;
  }
  const std::string sourcePath = row.sourceFolder + fileName;
  // Deleting the work copy would delete the source itself.
  if (ops::SameExistingFile(sourcePath, workCopy)) {
    boxes.ErrorBox(text::SameFile(fileName));
    return false;
  }
  // Making a link writable would give write to its target.
  if (ops::SourceIsReplacedByOther(sourcePath)) {
    boxes.ErrorBox(text::SourceNotPlainFile(fileName));
    return false;
  }
  if (!SetWritable(sourcePath)) {
    boxes.ErrorBox(text::MarkFailed(fileName));
    return false;
  }
  WatchedCopy watched(progress, {fileName, CopyPurpose::kBackup});
  CFileTool tool(&watched);
  std::string snapshot =
      BeginBackupSnapshotOrStop(boxes, SnapshotKind::BeforeDiscard, fileName, sourcePath);
  if (OsStatus backedUp = CopyIntoSnapshot(tool, snapshot, fileName, workCopy); !backedUp) {
    // Stopped by the user: the source takes its mark back, and stays taken in.
    if (backedUp.cancelled()) {
      SetReadOnly(sourcePath);
      DropCancelledBackup(snapshot, fileName);
      boxes.NoticeBox(messages::progress::DiscardCancelled(fileName));
      return false;
    }
    boxes.FatalExit(text::BackupFailed());
  }
  // The backup is on the disk; a work copy that will not go stays as a stray file.
  RemoveFile(workCopy);
  return true;
}

}  // namespace

CommandOutcome CFilerDlg::DiscardFile() {
  return ForSelectedRows(Walk::kChangeOneRow, text::UnsafeRow,
                         [this](int row, const IncludeEntry& entry) {
                           if (!DiscardOne(boxes_, list_.progress(), entry)) return false;
                           list_.rows().RemoveAt(row);
                           return true;
                         });
}

}  // namespace ruduvive
