// Bringing a version back from a backup snapshot. Into the work copy of a row this desk
// holds, where the user can look at it and return it as usual; or over the source of a
// file that nobody holds, the way a return writes a source. Either way what is replaced
// is kept first in a snapshot of its own, so a restore can itself be undone.

#include <optional>
#include <string>
#include <vector>

#include "ops/backup_step.h"
#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "ops/snapshot_choices.h"
#include "ops/watched_copy.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "store/work_area.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/step_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::restore;

// A return's snapshot keeps the source as it was, read-only mark and all; the version
// brought back must not carry that mark (a source marked with no row would look taken
// for good), so the snapshot's copy is given the write bits of the file it replaces
// first, and the copy then passes them on whole.
void LiftMarkOfCopy(const SnapshotRecord& chosen, const std::string& model) {
  if (platform::IsWritable(chosen.CopyPath())) return;
  if (platform::NameExists(model)) {
    platform::SetWritableAs(chosen.CopyPath(), model);
  } else {
    platform::SetWritable(chosen.CopyPath());
  }
}

// A restore done: the snapshot it brought back is the outcome's backup.
CommandOutcome Restored(const std::string& snapshot) {
  CommandOutcome restored = CommandOutcome::kDone;
  restored.snapshot = snapshot;
  return restored;
}

class Restore {
 public:
  Restore(MessagePort& boxes, ProgressPort& progress, const SnapshotRecord& chosen)
      : boxes_(boxes),
        chosen_(chosen),
        fileName_(chosen.fileName),
        sourcePath_(chosen.sourcePath),
        workCopy_(work_area::WorkCopyPath(chosen.fileName)),
        backupCopy_(progress, {chosen.fileName, CopyPurpose::kBackup}),
        restoreCopy_(progress, {chosen.fileName, CopyPurpose::kTakeIn}),
        uploadCopy_(progress, {chosen.fileName, CopyPurpose::kWriteOverSource}) {}

  // kDone when restored; otherwise how it was refused, declined or stopped (told).
  CommandOutcome IntoWorkCopy();
  CommandOutcome OverSource();

 private:
  CommandOutcome Refuse(const std::string& message) {
    boxes_.ErrorBox(message);
    return CommandOutcome::kRefused;
  }
  // kDone when the probe found the file free, or the user took the risk of not knowing.
  CommandOutcome ProbeFree(const std::string& path, std::string (*inUse)(std::string_view));
  // The current version of `file` into a new snapshot of `kind`; unless kDone it failed
  // or was stopped (told), with nothing changed. Its folder's name in `taken`.
  CommandOutcome KeepCurrent(SnapshotKind kind, const std::string& file);
  // Takes back the snapshot KeepCurrent made, after a later refusal; gives `refusal`.
  CommandOutcome UndoKeepCurrent(CommandOutcome refusal);

  MessagePort& boxes_;
  const SnapshotRecord& chosen_;
  const std::string fileName_;
  const std::string sourcePath_;
  const std::string workCopy_;
  std::string taken_;  // the snapshot folder of the current version
  WatchedCopy backupCopy_;
  WatchedCopy restoreCopy_;
  WatchedCopy uploadCopy_;
  CFileTool backupTool_{&backupCopy_};
  CFileTool restoreTool_{&restoreCopy_};
  CFileTool uploadTool_{&uploadCopy_};
};

CommandOutcome Restore::ProbeFree(const std::string& path,
                                  std::string (*inUse)(std::string_view)) {
  const std::string probePath = path + kProbeName;
  boxes_.Step(texts::steps::Probing(path));
  switch (ProbeRename(path, probePath)) {
    case platform::ProbeResult::kFree: return CommandOutcome::kDone;
    case platform::ProbeResult::kCannotTell:
      // The work copy is the user's own, whose programs are always seen.
      if (path == workCopy_ || boxes_.ConfirmWarning(text::CannotTellIfHeld(fileName_))) {
        return CommandOutcome::kDone;
      }
      return CommandOutcome::kDeclined;
    case platform::ProbeResult::kInUse: return Refuse(inUse(fileName_));
    case platform::ProbeResult::kLeftUnderProbeName:
      return Refuse(texts::LeftUnderProbeName(fileName_, probePath));
  }
  return CommandOutcome::kRefused;
}

CommandOutcome Restore::KeepCurrent(SnapshotKind kind, const std::string& file) {
  taken_ = BeginBackupSnapshotOrStop(boxes_, kind, fileName_, sourcePath_);
  boxes_.Step(texts::steps::BackingUp(file, taken_));
  platform::OsStatus kept = CopyIntoSnapshot(backupTool_, taken_, fileName_, file);
  if (kept) return CommandOutcome::kDone;
  if (kept.cancelled()) {
    boxes_.ErrorBox(text::BackupStopped(fileName_));
    return CommandOutcome::kCancelled;
  }
  boxes_.SystemReason(kept.On(file));
  return Refuse(text::BackupFailed(fileName_));
}

CommandOutcome Restore::IntoWorkCopy() {
  if (platform::SameFile(sourcePath_, workCopy_)) return Refuse(text::SameFile(fileName_));
  if (platform::HoldsLinkOrSpecialFile(workCopy_)) return Refuse(text::WorkCopyNotAFile(fileName_));
  if (CommandOutcome free = ProbeFree(workCopy_, text::WorkInUse); !free.done()) return free;
  if (!boxes_.ConfirmQuestion(text::ConfirmIntoWorkCopy(fileName_, chosen_.time))) {
    return CommandOutcome::kDeclined;
  }
  if (CommandOutcome kept = KeepCurrent(SnapshotKind::BeforeDiscard, workCopy_); !kept.done()) {
    return kept;
  }
  LiftMarkOfCopy(chosen_, workCopy_);
  // A failed or stopped copy leaves the work copy as it was (CFileTool::CopyWithStatus).
  boxes_.Step(texts::steps::CopyingIn(chosen_.CopyPath(), workCopy_));
  if (platform::OsStatus restored = restoreTool_.CopyWithStatus(chosen_.CopyPath(), workCopy_);
      !restored) {
    return Refuse(text::RestoreFailed(fileName_, restored.Describe()));
  }
  return Restored(chosen_.name);
}

// The snapshot of the current version comes before the probe, so that a probe killed
// while the source is under its probe name leaves a snapshot that proves the file there
// to be that source (ops/unfinished_restore.h); a refusal at the probe takes it back.
CommandOutcome Restore::OverSource() {
  const bool found = platform::NameExists(sourcePath_);
  if (found) {
    if (SourceIsReplacedByOther(sourcePath_)) return Refuse(text::SourceNotPlainFile(fileName_));
    if (platform::HasOtherNames(sourcePath_)) return Refuse(text::SourceHasOtherNames(fileName_));
    if (!platform::IsWritable(sourcePath_)) return Refuse(text::SourceMarked(fileName_));
    if (OtherLockFileBeside(sourcePath_)) return Refuse(text::OfficeLock(fileName_));
    if (!boxes_.ConfirmWarning(text::ConfirmOverSource(sourcePath_, chosen_.time))) {
      return CommandOutcome::kDeclined;
    }
    if (SourceIsReplacedByOther(sourcePath_)) return Refuse(text::SourceNotPlainFile(fileName_));
    if (CommandOutcome kept = KeepCurrent(SnapshotKind::BeforeReturn, sourcePath_);
        !kept.done()) {
      return kept;
    }
    if (CommandOutcome free = ProbeFree(sourcePath_, text::SourceInUse); !free.done()) {
      return UndoKeepCurrent(free);
    }
  } else if (!boxes_.ConfirmWarning(text::TargetMissing(sourcePath_))) {
    return CommandOutcome::kDeclined;
  }
  LiftMarkOfCopy(chosen_, sourcePath_);
  // Whole and on the share's disk, or not at all: a failure leaves the source as it was.
  boxes_.Step(texts::steps::WritingOver(chosen_.CopyPath(), sourcePath_));
  if (platform::OsStatus restored = uploadTool_.ReplaceWithCopy(chosen_.CopyPath(), sourcePath_);
      !restored) {
    return Refuse(text::RestoreFailed(fileName_, restored.Describe()));
  }
  return Restored(chosen_.name);
}

CommandOutcome Restore::UndoKeepCurrent(CommandOutcome refusal) {
  if (std::optional<SnapshotRecord> taken =
          ReadSnapshot(platform::NamePart(taken_.substr(0, taken_.size() - 1)))) {
    RemoveSnapshot(*taken);
  }
  return refusal;
}

}  // namespace

CommandOutcome CFilerDlg::RestoreFromBackup() {
  return ForSelectedRows(Walk::kChangeOneRow, text::UnsafeRow,
                         [this](int, const IncludeEntry& entry) {
                           const std::vector<SnapshotRecord> snapshots =
                               SnapshotsOf(entry.sourceFolder + entry.fileName);
                           if (snapshots.empty()) {
                             boxes_.NoticeBox(text::NoSnapshots(entry.fileName));
                             return CommandOutcome(CommandOutcome::kRefused);
                           }
                           std::optional<std::size_t> chosen = window_->ChooseSnapshot(
                               entry.fileName, ChoicesOf(snapshots));
                           if (!chosen || *chosen >= snapshots.size()) {
                             return CommandOutcome(CommandOutcome::kDeclined);
                           }
                           const SnapshotRecord& snapshot = snapshots[*chosen];
                           if (!snapshot.usable()) {
                             boxes_.ErrorBox(text::SnapshotUnusable(snapshot.name));
                             return CommandOutcome(CommandOutcome::kRefused);
                           }
                           return Restore(boxes_, list_.progress(), snapshot).IntoWorkCopy();
                         });
}

CommandOutcome CFilerDlg::RestoreOverSource(const std::string& snapshot,
                                            const std::string& fileName) {
  MendIfDue();
  std::optional<SnapshotRecord> record = ReadSnapshot(snapshot);
  if (!record) {
    boxes_.ErrorBox(text::NoSuchSnapshot(snapshot));
    return CommandOutcome::kRefused;
  }
  if (!record->usable() ||
      IsInsideWorkArea(platform::FolderPart(record->sourcePath), record->fileName)) {
    boxes_.ErrorBox(text::SnapshotUnusable(snapshot));
    return CommandOutcome::kRefused;
  }
  if (record->fileName != fileName) {
    boxes_.ErrorBox(text::NotThisFilesSnapshot(snapshot));
    return CommandOutcome::kRefused;
  }
  EnsureWorkArea();
  CommandOutcome restored = Restore(boxes_, list_.progress(), *record).OverSource();
  restored.fileName = record->fileName;
  restored.sourceFolder = platform::FolderPart(record->sourcePath);
  return restored;
}

}  // namespace ruduvive
