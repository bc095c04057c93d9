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
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "store/file_tool.h"
#include "ops/file_holds.h"
#include "store/holder_record.h"
#include "store/work_area.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/progress_texts.h"
#include "ops/texts/step_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::discard_file;

class Discard {
 public:
  Discard(MessagePort& boxes, ProgressPort& progress, const IncludeEntry& row)
      : boxes_(boxes),
        fileName_(row.fileName),
        sourcePath_(row.sourceFolder + row.fileName),
        workCopy_(work_area::WorkCopyPath(row.fileName)),
        workProbe_(work_area::WorkCopyPath(row.fileName) + kDiscardProbeName),
        backupCopy_(progress, {row.fileName, CopyPurpose::kBackup}) {}

  // kDone with the snapshot written, or how the row was refused, declined or stopped.
  CommandOutcome Run();

 private:
  // Each step is false when the user declined or the row was refused or stopped (already
  // told, and kept in failure_).
  bool Confirm() {
    if (boxes_.ConfirmQuestion(text::ConfirmErase(fileName_))) return true;
    failure_ = CommandOutcome::kDeclined;
    return false;
  }
  // The work copy is the copy taken in, and nobody holds it.
  bool ProbeWorkCopy();
  // Making a link writable would give write to its target: looked at before the backup
  // and again just before the release, as one could be put in place meanwhile.
  bool SourceStillPlain();
  // The work copy into a new snapshot; a backup the user stopped is told as such.
  bool BackUp();
  // The source made writable with the work copy's write bits, which the take-in took
  // from the source.
  bool Release();
  // The backup is on the disk; a work copy that will not go stays as a stray file.
  void Delete() {
    boxes_.Step(texts::steps::Removing(workCopy_));
    platform::RemoveFile(workCopy_);
  }

  CommandOutcome Refuse(const std::string& message) {
    boxes_.ErrorBox(message);
    return CommandOutcome::kRefused;
  }

  MessagePort& boxes_;
  const std::string fileName_;
  const std::string sourcePath_;
  const std::string workCopy_;
  const std::string workProbe_;
  WatchedCopy backupCopy_;
  CFileTool backupTool_{&backupCopy_};
  std::string snapshot_;
  CommandOutcome::Kind failure_ = CommandOutcome::kRefused;
};

CommandOutcome Discard::Run() {
  if (!Confirm() || !ProbeWorkCopy()) return failure_;
  // Deleting the work copy would delete the source itself.
  if (platform::SameFile(sourcePath_, workCopy_)) return Refuse(text::SameFile(fileName_));
  if (!SourceStillPlain()) return failure_;
  // A source that is gone could not be released: refused before anything is written.
  if (!platform::ReadFileStatus(sourcePath_)) return Refuse(text::MarkFailed(fileName_));
  // The backup comes before the release, so that a failure or a kill during it leaves
  // the source marked, as its row says; so does a backup the user stopped.
  if (!BackUp() || !SourceStillPlain() || !Release()) return failure_;
  Delete();
  CommandOutcome discarded = CommandOutcome::kDone;
  discarded.snapshot = snapshot_;
  return discarded;
}

bool Discard::ProbeWorkCopy() {
  // A link planted under the work copy's name is not the copy taken in: backing up what
  // it leads to and deleting it would pass for a discard.
  if (platform::HoldsLinkOrSpecialFile(workCopy_)) {
    Refuse(text::WorkCopyNotAFile(fileName_));
    return false;
  }
  boxes_.Step(texts::steps::Probing(workCopy_));
  switch (ProbeRename(workCopy_, workProbe_)) {
    case platform::ProbeResult::kFree:
    case platform::ProbeResult::kCannotTell:  // the user's own file: the user's programs are seen
      return true;
    case platform::ProbeResult::kInUse:
      Refuse(text::WorkInUse(fileName_));
      return false;
    case platform::ProbeResult::kLeftUnderProbeName:
      Refuse(texts::LeftUnderProbeName(fileName_, workProbe_));
      return false;
  }
  return true;
}

bool Discard::SourceStillPlain() {
  if (!SourceIsReplacedByOther(sourcePath_)) return true;
  Refuse(text::SourceNotPlainFile(fileName_));
  return false;
}

bool Discard::BackUp() {
  std::string snapshot =
      BeginBackupSnapshotOrStop(boxes_, SnapshotKind::BeforeDiscard, fileName_, sourcePath_);
  boxes_.Step(texts::steps::BackingUp(workCopy_, snapshot));
  if (platform::OsStatus backedUp = CopyIntoSnapshot(backupTool_, snapshot, fileName_, workCopy_);
      !backedUp) {
    if (!backedUp.cancelled()) StopForFailedBackup(boxes_, backedUp);
    boxes_.NoticeBox(texts::progress::DiscardCancelled(fileName_));
    failure_ = CommandOutcome::kCancelled;
    return false;
  }
  snapshot_ = snapshot;
  return true;
}

// The record of the holder goes with the mark. A source that another desk has taken in
// since (this row's own take-in was killed before its record and lost the file to that
// desk) bears that desk's mark: lifting it would break a hold that is not this desk's, so
// the mark and that desk's record stay, and only this desk's row and work copy go.
bool Discard::Release() {
  if (const Hold other = ReadOthersHold(sourcePath_); other.kind == Hold::Kind::kDesk) {
    boxes_.NoticeBox(text::MarkKeptForOtherDesk(fileName_, HolderLines(other)));
    return true;
  }
  boxes_.Step(texts::steps::Releasing(sourcePath_));
  platform::OsStatus released = platform::SetWritableAs(sourcePath_, workCopy_);
  if (released) {
    RemoveOwnHolderRecord(sourcePath_);
    return true;
  }
  boxes_.SystemReason(released.On(sourcePath_));
  Refuse(text::MarkFailed(fileName_));
  return false;
}

}  // namespace

CommandOutcome CFilerDlg::DiscardFile() {
  return ForSelectedRows(Walk::kChangeOneRow, text::UnsafeRow,
                         [this](int row, const IncludeEntry& entry) {
                           Discard one(boxes_, list_.progress(), entry);
                           CommandOutcome discarded = one.Run();
                           if (discarded.done()) list_.RemoveRow(row);
                           return discarded;
                         });
}

}  // namespace ruduvive
