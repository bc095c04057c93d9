// Returning a file: the selected row's work copy goes back over its source file after
// the probes, the time and read-only checks with their questions, and a backup of what
// is about to be overwritten. The include list is saved after every walk.

#include <optional>
#include <string>

#include "ops/filer_dlg.h"
#include "ops/row_checks.h"
#include "platform/file_copy.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/return_file_texts.h"

namespace ruduvive {
namespace {

namespace text = messages::return_file;

const char kProbeName[] = "kuvname.ren";

enum class RowResult { kReturned, kRefused };

class Return {
 public:
  Return(MessagePort& boxes, const IncludeEntry& row)
      : boxes_(boxes),
        fileName_(row.fileName),
        sourcePath_(row.sourceFolder + row.fileName),
        sourceProbe_(row.sourceFolder + kProbeName),
        workCopy_(work_area::WorkCopyPath(row.fileName)),
        workProbe_(work_area::WorkFolder() + kProbeName) {}

  RowResult Run();

 private:
  RowResult Refuse(const std::string& message) {
    boxes_.ErrorBox(message);
    return RowResult::kRefused;
  }
  // The questions of a found source file, then its backup; false when declined or
  // refused (already told).
  bool ConfirmAndBackUpFoundSource(const platform::FileStatus& source);
  // The question of a missing source file, then the empty file that proves its folder
  // still exists; false when declined.
  bool ConfirmAndCreateMissingSource();

  MessagePort& boxes_;
  const std::string fileName_;
  const std::string sourcePath_;
  const std::string sourceProbe_;
  const std::string workCopy_;
  const std::string workProbe_;
  CFileTool tool_;
};

RowResult Return::Run() {
  if (!IsSafeFileName(fileName_)) return Refuse(text::UnsafeName(fileName_));
  if (ops::SameExistingFile(sourcePath_, workCopy_)) return Refuse(text::SameFile(fileName_));
  if (ProbeRename(sourcePath_, sourceProbe_)) return Refuse(text::SourceInUse(fileName_));
  if (ProbeRename(workCopy_, workProbe_)) return Refuse(text::WorkInUse(fileName_));

  if (std::optional<platform::FileStatus> source = platform::ReadFileStatus(sourcePath_)) {
    if (!ConfirmAndBackUpFoundSource(*source)) return RowResult::kRefused;
  } else {
    if (!ConfirmAndCreateMissingSource()) return RowResult::kRefused;
  }

  // The work copy is deleted next, so the returned content must be on the share's disk
  // first; an upload that cannot be made durable counts as failed.
  if (tool_.CopyWithStatus(workCopy_, sourcePath_) != 0 ||
      !platform::FlushToDisk(sourcePath_).ok()) {
    boxes_.FatalExit(text::UploadFailed());
  }
  platform::RemoveFile(workCopy_);
  return RowResult::kReturned;
}

bool Return::ConfirmAndBackUpFoundSource(const platform::FileStatus& source) {
  // The work copy vanished after its probe: nothing to compare, nothing to send.
  std::optional<platform::FileStatus> work = platform::ReadFileStatus(workCopy_);
  if (!work) {
    Refuse(text::WorkCopyVanished(fileName_));
    return false;
  }
  if (work->modified < source.modified) {
    if (!boxes_.ConfirmWarning(text::WorkCopyOlder(fileName_))) return false;
  } else if (work->modified == source.modified) {
    if (!boxes_.ConfirmWarning(text::SameModifiedTime(fileName_))) return false;
  }
  if (IsWritable(sourcePath_)) {
    if (!boxes_.ConfirmWarning(text::MarkRemoved(fileName_))) return false;
  }

  std::string snapshot =
      BeginBackupSnapshot(SnapshotKind::BeforeReturn, fileName_, sourcePath_, boxes_);
  SetWritable(sourcePath_);
  if (CopyIntoSnapshot(tool_, snapshot, fileName_, sourcePath_) != 0) {
    SetReadOnly(sourcePath_);
    boxes_.FatalExit(text::BackupFailed());
  }
  return true;
}

bool Return::ConfirmAndCreateMissingSource() {
  if (!boxes_.ConfirmWarning(text::TargetMissing(sourcePath_))) return false;
  if (!platform::WriteFileInPlace(sourcePath_, "")) {
    boxes_.FatalExit(text::CannotTransfer(sourcePath_));
  }
  return true;
}

}  // namespace

CommandOutcome CFilerDlg::ReturnFile() {
  IncludeList& rows = list_.rows();
  if (rows.SelectedCount() == 0) {
    boxes_.SelectionNotice();
    return CommandOutcome::kNothingSelected;
  }
  EnsureWorkArea();

  CommandOutcome outcome = CommandOutcome::kRefused;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    Return one(boxes_, rows.Entry(row));
    if (one.Run() == RowResult::kReturned) {
      rows.RemoveAt(row);
      outcome = CommandOutcome::kDone;
      break;
    }
  }
  list_.SaveIncludeList();
  return outcome;
}

}  // namespace ruduvive
