// The opening commands: hand a work copy, a source folder or the backup folder to the
// desktop. None of them changes a file or the list.

#include <functional>
#include <string>

#include "ops/filer_dlg.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/open_commands_texts.h"

namespace ruduvive {
namespace {

namespace text = messages::open_commands;

// The walk of the opening commands: the action runs on every selected row (at most one)
// and the walk does not stop after it. The outcome is kDone when an action did what was
// asked. A row whose name would lead out of the work folder is refused.
CommandOutcome ForSelectedRows(IncludeList& rows, MessagePort& boxes,
                               const std::function<bool(const IncludeEntry&)>& action) {
  if (rows.SelectedCount() == 0) {
    boxes.SelectionNotice();
    return CommandOutcome::kNothingSelected;
  }
  CommandOutcome outcome = CommandOutcome::kRefused;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) {
    if (!rows.IsSelected(row)) continue;
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) {
      boxes.ErrorBox(text::UnsafeName(entry.fileName));
      continue;
    }
    if (action(entry)) outcome = CommandOutcome::kDone;
  }
  return outcome;
}

std::string WithoutTrailingSeparator(std::string folder) {
  if (!folder.empty() && platform::IsPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

CommandOutcome CFilerDlg::OpenWorkCopy() {
  return ForSelectedRows(list_.rows(), boxes_, [this](const IncludeEntry& row) {
    std::string workCopy = work_area::WorkCopyPath(row.fileName);
    if (!shell_.Open(workCopy)) {
      boxes_.ErrorBox(text::WorkCopyWontOpen(workCopy));
      return false;
    }
    shell_.MinimiseMainWindow();
    return true;
  });
}

CommandOutcome CFilerDlg::OpenWith() {
  return ForSelectedRows(list_.rows(), boxes_, [this](const IncludeEntry& row) {
    // The chooser is given an absolute path, which cannot be had without the current
    // directory.
    bool haveCurrentDirectory = !platform::CurrentDirectory().empty();
    std::string workCopy = platform::AbsolutePath(work_area::WorkCopyPath(row.fileName));
    shell_.MinimiseMainWindow();
    if (!haveCurrentDirectory || !shell_.OpenWithChooser(workCopy)) {
      boxes_.ErrorBox(text::ChooserWontStart(row.fileName));
      return false;
    }
    return true;
  });
}

CommandOutcome CFilerDlg::OpenSourceFolder() {
  return ForSelectedRows(list_.rows(), boxes_, [this](const IncludeEntry& row) {
    if (!shell_.Open(row.sourceFolder)) boxes_.FatalExit(text::SourceFolderWontOpen(row.sourceFolder));
    shell_.MinimiseMainWindow();
    return true;
  });
}

CommandOutcome CFilerDlg::OpenBackupFolder() {
  EnsureWorkArea();
  if (!shell_.Open(WithoutTrailingSeparator(work_area::BackupFolder()))) {
    boxes_.FatalExit(text::BackupFolderWontOpen());
  }
  shell_.MinimiseMainWindow();
  return CommandOutcome::kDone;
}

}  // namespace ruduvive
