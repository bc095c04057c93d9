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

// A program that failed at once opened nothing: the user is told and the desk goes on,
// whatever the command does where no program could be started.
bool ProgramFailed(platform::OpenResult opened, MessagePort& boxes, const std::string& path) {
  if (opened != platform::OpenResult::kProgramFailed) return false;
  boxes.ErrorBox(text::ProgramFailed(path));
  return true;
}

}  // namespace

CommandOutcome CFilerDlg::OpenWorkCopy() {
  return ForSelectedRows(Walk::kOpenEach, text::UnsafeRow, [this](int, const IncludeEntry& row) {
    std::string workCopy = work_area::WorkCopyPath(row.fileName);
    const platform::OpenResult opened = shell_.Open(workCopy);
    if (ProgramFailed(opened, boxes_, workCopy)) return CommandOutcome::kRefused;
    if (opened != platform::OpenResult::kStarted) {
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
    const platform::OpenResult opened = shell_.Open(row.sourceFolder);
    if (ProgramFailed(opened, boxes_, row.sourceFolder)) return CommandOutcome::kRefused;
    if (opened != platform::OpenResult::kStarted) {
      boxes_.FatalExit(text::SourceFolderWontOpen(row.sourceFolder));
    }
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
  const std::string shown = work_area::Shown(work_area::BackupFolder());
  const platform::OpenResult opened = shell_.Open(shown);
  if (ProgramFailed(opened, boxes_, shown)) return CommandOutcome::kRefused;
  if (opened != platform::OpenResult::kStarted) {
    boxes_.FatalExit(text::BackupFolderWontOpen(work_area::ShownInFull(work_area::BackupFolder()),
                                                BackupFolderProblem()));
  }
  shell_.MinimiseMainWindow();
  return CommandOutcome::kDone;
}

}  // namespace ruduvive
