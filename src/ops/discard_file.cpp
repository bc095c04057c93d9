// Discarding a file: after a question and a probe of the work copy, the source file is
// released (made writable), the work copy is backed up and deleted and its row removed.
// The source file's content is never touched. The include list is saved after every
// walk.

#include <string>

#include "ops/backup_step.h"
#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "store/file_tool.h"
#include "store/work_area.h"
#include "ops/texts/discard_file_texts.h"

namespace ruduvive {
namespace {

namespace text = messages::discard_file;

// True when the row was discarded; false when declined or refused (already told).
bool DiscardOne(MessagePort& boxes, const IncludeEntry& row) {
  const std::string& fileName = row.fileName;
  const std::string workCopy = work_area::WorkCopyPath(fileName);
  if (!boxes.ConfirmQuestion(text::ConfirmErase(fileName))) return false;
  const std::string probePath = work_area::WorkFolder() + kDiscardProbeName;
  switch (ProbeRename(workCopy, probePath)) {
    case ProbeResult::kFree:
      break;
    case ProbeResult::kInUse:
      boxes.ErrorBox(text::WorkInUse(fileName));
      return false;
    case ProbeResult::kLeftUnderProbeName:
      boxes.ErrorBox(messages::LeftUnderProbeName(fileName, probePath));
      return false;
  }
  const std::string sourcePath = row.sourceFolder + fileName;
  // Deleting the work copy would delete the source itself.
  if (ops::SameExistingFile(sourcePath, workCopy)) {
    boxes.ErrorBox(text::SameFile(fileName));
    return false;
  }
  // The work copy still carries the write bits that the take-in took from the source.
  if (!SetWritableAs(sourcePath, workCopy)) {
    boxes.ErrorBox(text::MarkFailed(fileName));
    return false;
  }
  CFileTool tool;
  std::string snapshot =
      BeginBackupSnapshotOrStop(boxes, SnapshotKind::BeforeDiscard, fileName, sourcePath);
  if (!CopyIntoSnapshot(tool, snapshot, fileName, workCopy)) boxes.FatalExit(text::BackupFailed());
  // The backup is on the disk; a work copy that will not go stays as a stray file.
  RemoveFile(workCopy);
  return true;
}

}  // namespace

CommandOutcome CFilerDlg::DiscardFile() {
  return ForSelectedRows(Walk::kChangeOneRow, text::UnsafeName,
                         [this](int row, const IncludeEntry& entry) {
                           if (!DiscardOne(boxes_, entry)) return false;
                           list_.rows().RemoveAt(row);
                           return true;
                         });
}

}  // namespace ruduvive
