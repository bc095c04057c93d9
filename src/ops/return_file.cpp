// Returning a file: the selected row's work copy goes back over its source file after
// the probes, the checks with their questions (a source changed since its take-in, the
// times, the read-only mark), and a backup of what is about to be overwritten. The
// include list is saved after every walk.

#include <optional>
#include <string>

#include "ops/backup_step.h"
#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "ops/watched_copy.h"
#include "platform/file_identity.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "platform/path_text.h"
#include "store/file_tool.h"
#include "ops/file_holds.h"
#include "store/holder_record.h"
#include "store/row_memory.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/progress_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/step_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::return_file;

class Return {
 public:
  Return(MessagePort& boxes, ProgressPort& progress, const IncludeEntry& row,
         std::optional<platform::FileIdentity> takenIn)
      : boxes_(boxes),
        takenIn_(std::move(takenIn)),
        rowModifiedText_(row.modifiedText),
        fileName_(row.fileName),
        sourcePath_(row.sourceFolder + row.fileName),
        sourceProbe_(sourcePath_ + kProbeName),
        workCopy_(work_area::WorkCopyPath(row.fileName)),
        workProbe_(workCopy_ + kProbeName),
        backupCopy_(progress, {row.fileName, CopyPurpose::kBackup}),
        uploadCopy_(progress, {row.fileName, CopyPurpose::kWriteOverSource}) {}

  // kDone with the snapshot written, or how the row was refused, declined or stopped.
  CommandOutcome Run();

 private:
  // The steps of Run, each kDone when the return goes on.
  // Nothing but plain files of one name each stand under the source's and the work
  // copy's names.
  CommandOutcome CheckWhatTheNamesHold();
  // Nobody holds the source (where it is there) or the work copy.
  CommandOutcome ProbeSourceAndWorkCopy();
  // The work copy over the source, then the release and the work copy's removal.
  CommandOutcome WriteOverSourceAndRelease();
  // The message of a probe that found the file held or could not put it back; empty
  // when it is free, or when other users' programs could not be seen (the caller asks).
  std::string ProbeRefusal(platform::ProbeResult probe, const std::string& probePath,
                           std::string (*inUse)(std::string_view)) {
    switch (probe) {
      case platform::ProbeResult::kFree:
      case platform::ProbeResult::kCannotTell: return {};
      case platform::ProbeResult::kInUse: return inUse(fileName_);
      case platform::ProbeResult::kLeftUnderProbeName:
        return texts::LeftUnderProbeName(fileName_, probePath);
    }
    return inUse(fileName_);
  }
  // Nothing stands under the source's name and its folder is there: no probe can tell
  // anything more.
  bool SourceGoneFromItsFolder() const {
    return !platform::NameExists(sourcePath_) &&
           platform::ReadFileStatus(platform::FolderPart(sourcePath_)).has_value();
  }
  CommandOutcome Refuse(const std::string& message) {
    boxes_.ErrorBox(message);
    return CommandOutcome::kRefused;
  }
  // The questions of a found source file, then its backup into snapshot_; kDone when the
  // upload may follow, otherwise how it ended (already told).
  CommandOutcome ConfirmAndBackUpFoundSource(const platform::FileStatus& source);
  // Whether the source is another version than the one taken in: its size or exact
  // modification time differs from what the desk remembers, or, for a row an older desk
  // took in, its time differs from the row's time text.
  bool SourceChangedSinceTakeIn(const platform::FileStatus& source) const;
  // The question of a missing source file, then the empty file that proves its folder
  // still exists; kDone when the upload may follow.
  CommandOutcome ConfirmAndCreateMissingSource();

  MessagePort& boxes_;
  const std::optional<platform::FileIdentity> takenIn_;
  const std::string rowModifiedText_;
  const std::string fileName_;
  const std::string sourcePath_;
  const std::string sourceProbe_;
  const std::string workCopy_;
  const std::string workProbe_;
  // The backup may be stopped, the write over the source may not (ports.h).
  WatchedCopy backupCopy_;
  WatchedCopy uploadCopy_;
  CFileTool backupTool_{&backupCopy_};
  CFileTool uploadTool_{&uploadCopy_};
  std::string snapshot_;
};

CommandOutcome Return::Run() {
  if (CommandOutcome named = CheckWhatTheNamesHold(); !named.done()) return named;
  if (CommandOutcome probed = ProbeSourceAndWorkCopy(); !probed.done()) return probed;
  // A source found by its probe may still go before this read.
  std::optional<platform::FileStatus> source = platform::ReadFileStatus(sourcePath_);
  const CommandOutcome ready =
      source ? ConfirmAndBackUpFoundSource(*source) : ConfirmAndCreateMissingSource();
  if (!ready.done()) return ready;
  return WriteOverSourceAndRelease();
}

CommandOutcome Return::CheckWhatTheNamesHold() {
  if (platform::SameFile(sourcePath_, workCopy_)) return Refuse(text::SameFile(fileName_));
  // Before the probes and the checks, which would otherwise judge a link's target.
  if (SourceIsReplacedByOther(sourcePath_)) return Refuse(text::SourceNotPlainFile(fileName_));
  if (platform::HasOtherNames(sourcePath_)) return Refuse(text::SourceHasOtherNames(fileName_));
  // A link planted under the work copy's name would send whatever it leads to.
  if (platform::HoldsLinkOrSpecialFile(workCopy_)) return Refuse(text::WorkCopyNotAFile(fileName_));
  return CommandOutcome::kDone;
}

CommandOutcome Return::ProbeSourceAndWorkCopy() {
  // A source deleted from a folder that is still there has no rename to fail: it is not
  // held by anybody, it is gone, which the question of a missing source says.
  if (!SourceGoneFromItsFolder()) {
    boxes_.Step(texts::steps::Probing(sourcePath_));
    const platform::ProbeResult sourceProbe = ProbeRename(sourcePath_, sourceProbe_);
    if (std::string refusal = ProbeRefusal(sourceProbe, sourceProbe_, text::SourceInUse);
        !refusal.empty()) {
      // A row whose take-in was lost to another desk finds that desk's record here.
      if (sourceProbe == platform::ProbeResult::kInUse) refusal = WithHolderOf(sourcePath_, refusal);
      return Refuse(refusal);
    }
    if (sourceProbe == platform::ProbeResult::kCannotTell &&
        !boxes_.ConfirmWarning(text::CannotTellIfHeld(fileName_))) {
      return CommandOutcome::kDeclined;
    }
  }
  // The work copy is the user's own: the user's own programs are always seen, so a
  // kCannotTell there is taken as free.
  boxes_.Step(texts::steps::Probing(workCopy_));
  if (std::string refusal =
          ProbeRefusal(ProbeRename(workCopy_, workProbe_), workProbe_, text::WorkInUse);
      !refusal.empty()) {
    return Refuse(refusal);
  }
  return CommandOutcome::kDone;
}

CommandOutcome Return::WriteOverSourceAndRelease() {
  // The returned content takes the source's place whole and on the share's disk, or
  // not at all: a failed upload leaves the old content with its mark, true to the row.
  // One that the share stored otherwise than it was sent replaced nothing, and the write
  // calls all reported success: the row is refused as any other, work copy and all, and
  // the walk goes on. Any other failure is a stop, as a share that refuses writes is one
  // the desk cannot go on with.
  boxes_.Step(texts::steps::WritingOver(workCopy_, sourcePath_));
  if (platform::OsStatus uploaded = uploadTool_.ReplaceWithCopy(workCopy_, sourcePath_);
      !uploaded) {
    if (uploaded.differs()) return Refuse(text::ShareStoredOtherwise(fileName_));
    boxes_.SystemReason(uploaded.On(sourcePath_));
    boxes_.FatalExit(text::UploadFailed());
  }
  // The returned content is on the share's disk, and the file is released: the record of
  // its holder goes with the mark. A work copy that will not go stays as a stray file.
  RemoveOwnHolderRecord(sourcePath_);
  boxes_.Step(texts::steps::Removing(workCopy_));
  platform::RemoveFile(workCopy_);
  CommandOutcome returned = CommandOutcome::kDone;
  returned.snapshot = snapshot_;
  return returned;
}

CommandOutcome Return::ConfirmAndBackUpFoundSource(const platform::FileStatus& source) {
  // The work copy vanished after its probe: nothing to compare, nothing to send.
  std::optional<platform::FileStatus> work = platform::ReadFileStatus(workCopy_);
  if (!work) return Refuse(text::WorkCopyVanished(fileName_));
  // A changed source makes the time questions moot: the work copy may well look newer
  // (the colleague saved before the user did) and still be based on the old version.
  if (SourceChangedSinceTakeIn(source)) {
    const std::string changedAt = ClockText(platform::ToLocalTime(source.modified));
    if (!boxes_.ConfirmWarning(text::SourceChanged(fileName_, changedAt))) {
      return CommandOutcome::kDeclined;
    }
  } else if (work->modified < source.modified) {
    if (!boxes_.ConfirmWarning(text::WorkCopyOlder(fileName_))) return CommandOutcome::kDeclined;
  } else if (work->modified == source.modified) {
    if (!boxes_.ConfirmWarning(text::SameModifiedTime(fileName_))) {
      return CommandOutcome::kDeclined;
    }
  }
  if (platform::IsWritable(sourcePath_)) {
    if (!boxes_.ConfirmWarning(text::MarkRemoved(fileName_))) return CommandOutcome::kDeclined;
  }
  // Again after the questions, which may have taken a while: the next steps change the
  // source's mode and write it.
  if (SourceIsReplacedByOther(sourcePath_)) return Refuse(text::SourceNotPlainFile(fileName_));

  std::string snapshot =
      BeginBackupSnapshotOrStop(boxes_, SnapshotKind::BeforeReturn, fileName_, sourcePath_);
  // The source keeps its mark through the backup, so a failure or a kill here leaves it
  // marked as its row says; the upload replaces it mark and all. A backup the user
  // stopped leaves the source untouched, and the row taken in.
  boxes_.Step(texts::steps::BackingUp(sourcePath_, snapshot));
  if (platform::OsStatus backedUp =
          CopyIntoSnapshot(backupTool_, snapshot, fileName_, sourcePath_);
      !backedUp) {
    if (backedUp.cancelled()) {
      boxes_.NoticeBox(texts::progress::ReturnCancelled(fileName_));
      return CommandOutcome::kCancelled;
    }
    StopForFailedBackup(boxes_, backedUp);
  }
  snapshot_ = snapshot;
  return CommandOutcome::kDone;
}

bool Return::SourceChangedSinceTakeIn(const platform::FileStatus& source) const {
  if (!takenIn_) {
    return !rowModifiedText_.empty() &&
           rowModifiedText_ != ModifiedText(platform::ToLocalTime(source.modified));
  }
  std::optional<platform::FileIdentity> now = platform::ReadFileIdentity(sourcePath_);
  return now && (now->size != takenIn_->size ||
                 now->modifiedNanoseconds != takenIn_->modifiedNanoseconds);
}

CommandOutcome Return::ConfirmAndCreateMissingSource() {
  if (!boxes_.ConfirmWarning(text::TargetMissing(sourcePath_))) return CommandOutcome::kDeclined;
  // A dangling link planted meanwhile would have the empty file made at its target.
  if (SourceIsReplacedByOther(sourcePath_)) return Refuse(text::SourceNotPlainFile(fileName_));
  boxes_.Step(texts::steps::CreatingMissing(sourcePath_));
  if (platform::OsStatus created = platform::WriteFileInPlace(sourcePath_, ""); !created) {
    boxes_.SystemReason(created.On(sourcePath_));
    boxes_.FatalExit(text::CannotTransfer(sourcePath_));
  }
  return CommandOutcome::kDone;
}

}  // namespace

CommandOutcome CFilerDlg::ReturnFile() {
  return ForSelectedRows(Walk::kChangeOneRow, text::UnsafeRow,
                         [this](int row, const IncludeEntry& entry) {
                           std::optional<platform::FileIdentity> takenIn;
                           if (const std::optional<RememberedRow> remembered =
                                   RowMemory::ReadRow(entry.sourceFolder + entry.fileName)) {
                             takenIn = remembered->source;
                           }
                           Return one(boxes_, list_.progress(), entry, std::move(takenIn));
                           CommandOutcome returned = one.Run();
                           if (returned.done()) list_.RemoveRow(row);
                           return returned;
                         });
}

}  // namespace ruduvive
