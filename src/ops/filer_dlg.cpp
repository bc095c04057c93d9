#include "ops/filer_dlg.h"

#include "ops/copy_leftovers.h"
#include "ops/holder_record_mend.h"
#include "ops/killed_replace.h"
#include "ops/probe_leftovers.h"
#include "ops/row_checks.h"
#include "ops/row_release.h"
#include "ops/unfinished_restore.h"
#include "ops/unfinished_take_in.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/start_folder.h"
#include "platform/rename_probe.h"
#include "store/row_fields.h"
#include "store/file_tool.h"
#include "store/row_memory.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/area_lock_texts.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/shared_fragments.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive {

CFilerDlg::CFilerDlg(CDropListCtrl& list, MessagePort& boxes, ShellPort& shell)
    : list_(list), boxes_(boxes), shell_(shell) {}

CFilerDlg::~CFilerDlg() = default;

namespace {

std::string HolderLine(const platform::LockHolder& holder) {
  return texts::LockHolderLine(holder.pid, holder.program, holder.userKnown, holder.user);
}

// Why the lock could not be taken, other than its being held. The folder is named as the
// system names it: "." says nothing to a desk started from a menu.
std::string LockFailureText(const platform::FolderLock& lock) {
  const std::string shown = platform::FindStartFolder().shown;
  switch (lock.refusal()) {
    case platform::FolderLock::Refusal::kLink:
      return texts::LockFileRefused(shown, lock.lockFile(), texts::kLockFileIsLink);
    case platform::FolderLock::Refusal::kNotAFile:
      return texts::LockFileRefused(shown, lock.lockFile(), texts::kLockFileNotAFile);
    case platform::FolderLock::Refusal::kOthersFile:
      return texts::LockFileRefused(shown, lock.lockFile(),
                                       texts::LockFileOfOtherUser(lock.fileOwner()));
    case platform::FolderLock::Refusal::kNone:
      break;
  }
  return texts::AreaLockFailed(shown, lock.status().Describe());
}

// The working area is only ever the start folder's: one that cannot be had is a stop.
void StopUnlessInStartFolder(MessagePort& boxes) {
  const platform::StartFolder folder = platform::FindStartFolder();
  if (folder.putInSystemFolder) boxes.FatalExit(texts::StartedInSystemFolder(folder.shown));
  if (!folder.status.ok()) {
    boxes.FatalExit(texts::StartFolderUnusable(folder.shown, folder.status.Describe()));
  }
}

}  // namespace

StartOutcome CFilerDlg::LockWorkArea() {
  if (areaLock_ && areaLock_->state() == platform::FolderLock::State::kHeld) {
    return StartOutcome::kStarted;
  }
  StopUnlessInStartFolder(boxes_);
  areaLock_ = std::make_unique<platform::FolderLock>(work_area::Folder());
  switch (areaLock_->state()) {
    case platform::FolderLock::State::kHeld:
      if (const auto& other = areaLock_->folderHeldBy()) {
        boxes_.NoticeBox(texts::FolderLockedByOther(work_area::Shown(work_area::Folder()),
                                                    HolderLine(*other)));
      }
      return StartOutcome::kStarted;
    case platform::FolderLock::State::kHeldElsewhere:
      // Another desk of this user ends as silently as a second instance does; anybody
      // else is named.
      if (!areaLock_->holder().sameUser) boxes_.ErrorBox(AreaInUseText());
      return StartOutcome::kAnotherDesk;
    case platform::FolderLock::State::kFailed:
      break;
  }
  boxes_.ErrorBox(LockFailureText(*areaLock_));
  return StartOutcome::kCannotLock;
}

std::string CFilerDlg::AreaInUseText() const {
  if (!areaLock_ || areaLock_->state() != platform::FolderLock::State::kHeldElsewhere) return {};
  return texts::AreaInUse(work_area::Shown(work_area::Folder()),
                          HolderLine(areaLock_->holder()));
}

StartOutcome CFilerDlg::Start() {
  const StartOutcome locked = LockWorkArea();
  if (locked != StartOutcome::kStarted) return locked;
  EnsureWorkArea();
  list_.LoadIncludeList();
  MendUnlessLastRunEnded();
  return StartOutcome::kStarted;
}

StartOutcome CFilerDlg::StartWithMendDue() {
  const StartOutcome locked = LockWorkArea();
  if (locked != StartOutcome::kStarted) return locked;
  EnsureWorkArea();
  list_.LoadIncludeList();
  mendDue_ = true;
  list_.SetBeforeChanges([this] { MendIfDue(); });
  return StartOutcome::kStarted;
}

void CFilerDlg::MendIfDue() {
  if (!mendDue_) return;
  mendDue_ = false;
  MendUnlessLastRunEnded();
}

// A run that ended with nothing half done said so last in the desk's memory, over the
// include file it left: then nothing of a killed command can be waiting, and a long list
// starts without the look at every row's folders, and its copies without the sweep of
// the folders they write in. Before this run changes anything, the
// memory says that it runs, so that a kill from here on is mended by the next start.
void CFilerDlg::MendUnlessLastRunEnded() {
  if (std::optional<std::string> desk = RowMemory::DeskIfLastRunEnded()) {
    platform::SetPlaceholderMark(*desk);
    NoDeadCopiesToRemove();
  } else {
    MendKilledCommands();
  }
  RowMemory::MarkRunning();
}

void CFilerDlg::EndRun() {
  if (!mendDue_ && !list_.HasUnsavedChanges()) RowMemory::MarkEnded();
}

void CFilerDlg::StartReadOnly() {
  StopUnlessInStartFolder(boxes_);
  list_.rows().Clear();
  if (platform::NameExists(work_area::IncludeFile())) list_.LoadIncludeList();
}

void CFilerDlg::StartReadOnly(const StoredEntryVisitor& visit) {
  StopUnlessInStartFolder(boxes_);
  list_.rows().Clear();
  if (platform::NameExists(work_area::IncludeFile())) list_.VisitIncludeList(visit);
}

StartOutcome CFilerDlg::StartBeforeWindow() {
  const StartOutcome locked = LockWorkArea();
  if (locked == StartOutcome::kStarted) EnsureWorkArea();
  return locked;
}

// What a kill in an earlier command left: the desk names its placeholders before any
// probe, puts back what a probe left under a probe name and what a return's replace
// left beside a missing source, finishes take-ins that had not marked their sources,
// makes rows, marks and holder records agree, and keeps its memory of just the listed
// rows (a memory file that was missing is made here, with the desk's name); a restore's
// source left under its probe name goes back too.
// Last, the temporaries of its killed copies and saves go: the replace's mend may still
// need one.
void CFilerDlg::MendKilledCommands() {
  RowMemory memory = RowMemory::Read();
  platform::SetPlaceholderMark(memory.Desk());
  FolderListings folders(list_.rows());
  PutBackProbeLeftovers(list_.rows(), memory, folders, boxes_);
  PutBackKilledReplaces(list_.rows(), memory, folders, boxes_);
  PutBackSourceOfKilledRestore(list_.rows(), boxes_);
  const std::vector<std::string> marked = FinishUnfinishedTakeIns(list_.rows(), memory, boxes_);
  MendHolderRecords(list_.rows(), memory, folders);
  memory.KeepListedRows(list_.rows(), marked);
  RemoveDeadCopies(list_.rows());
  RemoveTemporariesOfKilledSaves();
}

void CFilerDlg::EnsureWorkArea() {
  // Each notice right after its own step, so that a user who looks while it is shown
  // finds just what it says.
  if (work_area::CreateWorkFolder()) {
    boxes_.NoticeBox(texts::FolderCreatedNotice(work_area::Shown(work_area::WorkFolder())));
  }
  if (work_area::CreateBackupFolder()) {
    boxes_.NoticeBox(texts::FolderCreatedNotice(work_area::Shown(work_area::BackupFolder())));
  }
  if (work_area::CreateIncludeFileIfMissing()) {
    boxes_.NoticeBox(texts::FileCreatedNotice(work_area::Shown(work_area::IncludeFile())));
  }
}

std::string CFilerDlg::ClockText() {
  return ruduvive::ClockText(platform::ToLocalTime(platform::CurrentTime()));
}

std::string_view CFilerDlg::RowRefusal(Walk walk, int row) {
  const IncludeList& rows = list_.rows();
  if (RowFault fault = FaultOfRow(rows.Entry(row)); fault != RowFault::kNone) {
    return FaultText(fault);
  }
  if (walk != Walk::kChangeOneRow) return {};
  // The work folder finds this name under another spelling: the file there is another
  // row's work copy, or at least not this row's.
  if (platform::FoundUnderAnotherSpelling(work_area::WorkFolder(), rows.Entry(row).fileName)) {
    return texts::kWorkCopyUnderAnotherSpelling;
  }
  // Two rows on one work copy: returning or discarding either would take the other's
  // work copy, or send it to the wrong source.
  const bool ignoresCase =
      platform::FolderIgnoresCase(work_area::WorkFolder(), rows.Entry(row).fileName);
  if (AnotherRowNamesTheWorkCopyOf(rows, row, ignoresCase)) return texts::kListedTwice;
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
    MendIfDue();
    EnsureWorkArea();
    if (work_area::IncludeFileRefusesSaving()) {
      boxes_.ErrorBox(
          texts::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile())));
      return CommandOutcome::kRefused;
    }
  }

  // With one row selected, its outcome; a row done outweighs the others.
  CommandOutcome outcome = CommandOutcome::kRefused;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    const IncludeEntry entry = rows.Entry(row);
    if (std::string_view refusal = RowRefusal(walk, row); !refusal.empty()) {
      boxes_.ErrorBox(unsafeRow(entry.fileName, refusal));
      if (!outcome.done()) outcome = CommandOutcome::kRefused;
      continue;
    }
    // A row without its work copy can be neither returned nor discarded; released, it
    // leaves the list, though what was asked has not been done.
    if (changeOneRow && WorkCopyGone(entry)) {
      const bool released = ConfirmAndReleaseRow(boxes_, entry, &outcome);
      if (!released) continue;
      list_.RemoveRow(row);
      break;
    }
    CommandOutcome acted = act(row, entry);
    acted.fileName = entry.fileName;
    acted.sourceFolder = entry.sourceFolder;
    if (!outcome.done()) outcome = acted;
    if (changeOneRow && acted.done()) break;
  }
  if (changeOneRow && !list_.SaveIncludeList()) outcome.listUnsaved = true;
  return outcome;
}

}  // namespace ruduvive
