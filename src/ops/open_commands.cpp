// The opening commands: hand a work copy, a source folder or the backup folder to the
// desktop. None of them changes a file or the list.

#include <string>

#include "ops/filer_dlg.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "platform/user_folders.h"
#include "store/work_area.h"
#include "ops/texts/open_commands_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::open_commands;

}  // namespace

CommandOutcome CFilerDlg::OpenWorkCopy() {
  return ForSelectedRows(Walk::kOpenEach, text::UnsafeRow, [this](int, const IncludeEntry& row) {
    std::string workCopy = work_area::WorkCopyPath(row.fileName);
    if (!shell_.Open(workCopy)) {
      boxes_.ErrorBox(text::WorkCopyWontOpen(workCopy));
      return CommandOutcome::kRefused;
    }
    shell_.MinimiseMainWindow();
    return CommandOutcome::kDone;
  });
}

CommandOutcome CFilerDlg::OpenWith() {
  return ForSelectedRows(Walk::kOpenEach, text::UnsafeRow, [this](int, const IncludeEntry& row) {
    // The chooser is given an absolute path, which cannot be had without the current
    // directory.
    bool haveCurrentDirectory = !platform::CurrentDirectory().empty();
    std::string workCopy = platform::AbsolutePath(work_area::WorkCopyPath(row.fileName));
    shell_.MinimiseMainWindow();
    if (!haveCurrentDirectory || !shell_.OpenWithChooser(workCopy)) {
      boxes_.ErrorBox(text::ChooserWontStart(row.fileName));
      return CommandOutcome::kRefused;
    }
    return CommandOutcome::kDone;
  });
}

CommandOutcome CFilerDlg::OpenSourceFolder() {
  return ForSelectedRows(Walk::kOpenEach, text::UnsafeRow, [this](int, const IncludeEntry& row) {
    if (!shell_.Open(row.sourceFolder)) boxes_.FatalExit(text::SourceFolderWontOpen(row.sourceFolder));
    shell_.MinimiseMainWindow();
    return CommandOutcome::kDone;
  });
}

namespace {

// Why the backup folder did not open: the system's reason where the folder cannot be had
// as a folder (the start has just tried to make it), else the desktop's lack of a
// program for it.
std::string BackupFolderProblem() {
  bool created = false;
  const platform::OsStatus folder =
      platform::MakeFolderIfMissing(work_area::BackupFolder(), created);
  if (!folder.ok()) return folder.Describe();
  return std::string(text::kNoProgramOpensFolder);
}

}  // namespace

CommandOutcome CFilerDlg::OpenBackupFolder() {
  EnsureWorkArea();
  if (!shell_.Open(work_area::Shown(work_area::BackupFolder()))) {
    boxes_.FatalExit(text::BackupFolderWontOpen(work_area::ShownInFull(work_area::BackupFolder()),
                                                BackupFolderProblem()));
  }
  shell_.MinimiseMainWindow();
  return CommandOutcome::kDone;
}

}  // namespace ruduvive
