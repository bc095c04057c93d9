// Discarding a file: after a question and a probe of the work copy, the work copy is
// backed up, the source file released (made writable), the work copy deleted and its
// row removed.
// The source file's content is never touched. The include list is saved after every
// walk.

#include <string>

#include "ops/backup_step.h"
#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "ops/watched_copy.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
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
  // A link planted under the work copy's name is not the copy taken in: backing up what
  // it leads to and deleting it would pass for a discard.
  if (platform::HoldsLinkOrSpecialFile(workCopy)) {
    boxes.ErrorBox(text::WorkCopyNotAFile(fileName));
    return false;
  }
  const std::string probePath = workCopy + kDiscardProbeName;
  switch (ProbeRename(workCopy, probePath)) {
    case ProbeResult::kFree:
    case ProbeResult::kCannotTell:  // the user's own file: the user's programs are seen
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
  // Making a link writable would give write to its target: looked at before the backup
  // and again just before the release, as one could be put in place meanwhile.
  const auto sourceIsPlainFile = [&] {
    if (!ops::SourceIsReplacedByOther(sourcePath)) return true;
    boxes.ErrorBox(text::SourceNotPlainFile(fileName));
    return false;
  };
  if (!sourceIsPlainFile()) return false;
  // A source that is gone could not be released: refused before anything is written.
  if (!platform::ReadFileStatus(sourcePath)) {
    boxes.ErrorBox(text::MarkFailed(fileName));
    return false;
  }
  // The backup comes before the release, so that a failure or a kill during it leaves
  // the source marked, as its row says; so does a backup the user stopped.
  WatchedCopy watched(progress, {fileName, CopyPurpose::kBackup});
  CFileTool tool(&watched);
  std::string snapshot =
      BeginBackupSnapshotOrStop(boxes, SnapshotKind::BeforeDiscard, fileName, sourcePath);
  if (OsStatus backedUp = CopyIntoSnapshot(tool, snapshot, fileName, workCopy); !backedUp) {
    if (!backedUp.cancelled()) boxes.FatalExit(text::BackupFailed());
    boxes.NoticeBox(messages::progress::DiscardCancelled(fileName));
    return false;
  }
  if (!sourceIsPlainFile()) return false;
  // The work copy still carries the write bits that the take-in took from the source.
  if (!SetWritableAs(sourcePath, workCopy)) {
    boxes.ErrorBox(text::MarkFailed(fileName));
    return false;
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
