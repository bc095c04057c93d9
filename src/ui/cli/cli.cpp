#include "ui/cli/cli.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/filer_dlg.h"
#include "platform/instance_guard.h"
#include "platform/path_text.h"
#include "platform/stored_text.h"
#include "platform/terminal.h"
#include "ruduvive_version.h"
#include "store/row_memory.h"
#include "store/work_area.h"
#include "ui/cli/backup_listing.h"
#include "ui/cli/cli_arguments.h"
#include "ui/cli/exit_status.h"
#include "ui/cli/holder_commands.h"
#include "ui/cli/list_json.h"
#include "ui/cli/status_report.h"
#include "ui/cli/take_in_wait.h"
#include "ui/cli/terminal_ports.h"
#include "ui/cli/terminal_progress.h"
#include "ops/texts/cli_texts.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::cli;

// Two desks on one include file would overwrite each other's rows.
ExitStatus AnotherDeskRuns() {
  std::cerr << text::kError << '\n' << text::kAnotherInstance << '\n';
  return ExitStatus::kAreaHeld;
}

// The rows as a script reads them: one line each, the three columns between tabs,
// passed on from the include file as it is read (an incomplete last entry with its
// missing columns empty). In blocks of a few hundred rows: one write each.
class RowPrinter {
 public:
  RowPrinter() { block_.reserve(kBlockBytes + 1024); }
  ~RowPrinter() {
    Write();
    std::cout.flush();
  }

  void Print(const std::string_view* lines, std::size_t count) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      if (column > 0) block_ += '\t';
      if (column < count) platform::AppendDecodedStoredText(lines[column], block_);
    }
    block_ += '\n';
    if (block_.size() >= kBlockBytes) Write();
  }

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kColumns = 3;

  void Write() {
    std::cout.write(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.clear();
  }

  std::string block_;
};

// The first row whose fileName is exactly `name`; -1 when there is none.
int RowNamed(const IncludeList& rows, const std::string& name) {
  for (int row = 0; row < rows.Count(); ++row) {
    if (rows.Entry(row).fileName == name) return row;
  }
  return -1;
}

// The same, telling a name that no row has.
int FindByName(const IncludeList& rows, const std::string& name, TerminalMessages& boxes) {
  const int row = RowNamed(rows, name);
  if (row < 0) boxes.WriteBlock(text::kError, name + std::string(text::kNotInList));
  return row;
}

// A file this desk holds comes back into its work copy; any other over its source.
CommandOutcome Restore(const CliRequest& request, CDropListCtrl& list, CFilerDlg& dlg) {
  const std::string& snapshot = request.operands[0];
  const std::string& name = request.operands[1];
  IncludeList& rows = list.rows();
  const int row = RowNamed(rows, name);
  if (row < 0) return dlg.RestoreOverSource(snapshot, name);
  rows.Select(row);
  NamedSnapshot chooser(snapshot, list.boxes());
  dlg.SetWindow(chooser);
  CommandOutcome restored = dlg.RestoreFromBackup();
  dlg.SetWindow(NoWindow::Instance());
  if (chooser.missed()) restored.kind = CommandOutcome::kRefused;
  return restored;
}

// How a name that was not done ended, in a word.
std::string_view HowNotDone(const CommandOutcome& outcome) {
  switch (outcome.kind) {
    case CommandOutcome::kDone: return text::kHowUnsaved;
    case CommandOutcome::kDeclined: return text::kHowDeclined;
    case CommandOutcome::kNothingSelected: return text::kHowNotInList;
    case CommandOutcome::kCancelled: return text::kHowStopped;
    case CommandOutcome::kRefused: break;
  }
  return text::kHowRefused;
}

// The line of what a command did on its row, unless -q; nothing when it was not done
// (its boxes have said why).
void SayWhatWasDone(Command command, const CommandOutcome& outcome, TerminalMessages& boxes) {
  if (!outcome.done()) return;
  switch (command) {
    case Command::kTakeIn:
      boxes.Said(text::TakenIn(outcome.fileName, outcome.sourceFolder));
      break;
    case Command::kReturn:
      boxes.Said(text::Returned(outcome.fileName, outcome.sourceFolder, outcome.snapshot));
      break;
    case Command::kDiscard:
      boxes.Said(text::Discarded(outcome.fileName, outcome.snapshot));
      break;
    case Command::kOpen:
      boxes.Said(text::Opened(work_area::WorkCopyPath(outcome.fileName)));
      break;
    case Command::kOpenWith:
      boxes.Said(text::ChooserShown(work_area::WorkCopyPath(outcome.fileName)));
      break;
    case Command::kOpenFolder:
      boxes.Said(text::Opened(outcome.sourceFolder));
      break;
    case Command::kOpenBackup:
      boxes.Said(text::Opened(work_area::Shown(work_area::BackupFolder())));
      break;
    case Command::kRestore:
      boxes.Said(text::Restored(outcome.fileName, outcome.snapshot));
      break;
    default:
      break;
  }
}

// Each dropped path's outcome: a line of what was done, or of how it was not, and the
// worst status of them all; the outcomes themselves in `outcomes` when asked.
ExitStatus TakeIn(const CliRequest& request, CDropListCtrl& list, TerminalMessages& boxes,
                  std::vector<CommandOutcome>* outcomes) {
  // A drop always hands over full paths written with the platform's own separator; a
  // relative path is taken from the current folder, as the platform completes one.
  std::vector<std::string> paths;
  for (const std::string& path : request.operands) paths.push_back(platform::AbsolutePath(path));
  ExitStatus worst = ExitStatus::kDone;
  for (const CommandOutcome& item : list.TakeInEach(paths)) {
    SayWhatWasDone(Command::kTakeIn, item, boxes);
    if (!item.done() || item.listUnsaved) {
      boxes.Said(text::NotDone(item.fileName, HowNotDone(item)));
    }
    worst = Worse(worst, StatusOf(item));
    if (outcomes != nullptr) outcomes->push_back(item);
  }
  return worst;
}

CommandOutcome RunOnRow(Command command, CFilerDlg& dlg) {
  switch (command) {
    case Command::kReturn: return dlg.ReturnFile();
    case Command::kDiscard: return dlg.DiscardFile();
    case Command::kOpen: return dlg.OpenWorkCopy();
    case Command::kOpenWith: return dlg.OpenWith();
    case Command::kOpenFolder: return dlg.OpenSourceFolder();
    default: return CommandOutcome::kRefused;
  }
}

ExitStatus Dispatch(const CliRequest& request, CDropListCtrl& list, CFilerDlg& dlg,
                    TerminalMessages& boxes, std::vector<CommandOutcome>* outcomes) {
  if (request.command == Command::kTakeIn) return TakeIn(request, list, boxes, outcomes);
  CommandOutcome outcome = CommandOutcome::kRefused;
  if (request.command == Command::kOpenBackup) {
    outcome = dlg.OpenBackupFolder();
  } else if (request.command == Command::kBackups) {
    outcome = dlg.PruneBackups(*request.removeOlderThanDays);
  } else if (request.command == Command::kRestore) {
    outcome = Restore(request, list, dlg);
  } else {
    IncludeList& rows = list.rows();
    const int row = FindByName(rows, request.operands.front(), boxes);
    if (row < 0) return ExitStatus::kNotInList;
    rows.Select(row);
    outcome = RunOnRow(request.command, dlg);
  }
  SayWhatWasDone(request.command, outcome, boxes);
  return StatusOf(outcome);
}

ExitStatus RunChangingCommand(const CliRequest& request, TerminalMessages& boxes,
                              std::vector<CommandOutcome>* outcomes) {
  TerminalIcons icons;
  TerminalShell shell(std::cerr);
  // Declared before the list: a Ctrl-C it holds off waits for the command, its saved
  // list included.
  TerminalProgress progress(platform::StandardErrorIsTerminal(), std::cerr);
  IncludeList rows;
  CDropListCtrl list(rows, boxes, icons);
  list.SetProgress(progress);
  CFilerDlg dlg(list, boxes, shell);
  switch (dlg.Start()) {
    case StartOutcome::kStarted:
      break;
    case StartOutcome::kAnotherDesk:
      // Anybody but a desk of this user has been named in an error box already.
      if (!boxes.ErrorShown()) boxes.ErrorBox(dlg.AreaInUseText());
      return ExitStatus::kAreaHeld;
    case StartOutcome::kCannotLock:
      return ExitStatus::kRefused;
  }
  ExitStatus status = Dispatch(request, list, dlg, boxes, outcomes);
  // The process ends next: nothing may stay in memory alone.
  list.SaveBeforeEnd();
  dlg.EndRun();
  return status;
}

// A changing command runs alone: the single-instance guard, then the working area's lock,
// both for this run only.
ExitStatus RunGuarded(const CliRequest& request, TerminalMessages& boxes,
                      std::vector<CommandOutcome>* outcomes) {
  platform::InstanceGuard guard;
  if (guard.state() == platform::InstanceGuard::State::kAnotherRunning) return AnotherDeskRuns();
  return RunChangingCommand(request, boxes, outcomes);
}

// list and status: the rows as the include file has them now, beside whatever desk runs;
// backups: the snapshots as the backup folder has them.
ExitStatus RunReadingCommand(const CliRequest& request, TerminalMessages& boxes) {
  if (request.command == Command::kBackups) {
    std::optional<std::string> name;
    if (!request.operands.empty()) name = request.operands.front();
    PrintBackups(name, request.json, std::cout);
    return ExitStatus::kDone;
  }
  TerminalIcons icons;
  TerminalShell shell(std::cerr);
  IncludeList rows;
  CDropListCtrl list(rows, boxes, icons);
  CFilerDlg dlg(list, boxes, shell);
  // The plain list needs nothing but the file's lines: no rows, no memory, no work copies.
  if (request.command == Command::kList && !request.json) {
    RowPrinter printer;
    dlg.StartReadOnly([&](const std::string_view* lines, std::size_t count) {
      printer.Print(lines, count);
    });
    return ExitStatus::kDone;
  }
  dlg.StartReadOnly();
  const RowMemory memory = RowMemory::Read();
  if (request.command == Command::kList) {
    PrintRowsAsJson(rows, memory, std::cout);
    return ExitStatus::kDone;
  }
  std::vector<int> which;
  ExitStatus worst = ExitStatus::kDone;
  for (const std::string& name : request.operands) {
    const int row = FindByName(rows, name, boxes);
    if (row < 0) {
      worst = Worse(worst, ExitStatus::kNotInList);
    } else {
      which.push_back(row);
    }
  }
  if (request.operands.empty()) {
    for (int row = 0; row < rows.Count(); ++row) which.push_back(row);
  }
  PrintStatus(rows, which, memory, request.json, std::cout);
  return worst;
}

ExitStatus RunRequest(const CliRequest& request) {
  TerminalMessages boxes(request.confirm, request.verbosity, platform::StandardInputIsTerminal(),
                         std::cerr, std::cin);
  if (OnlyReads(request)) return RunReadingCommand(request, boxes);
  if (request.command == Command::kTakeIn && request.wait) {
    return TakeInWaiting(
        request.operands, request.waitSeconds, boxes,
        [&](const std::vector<std::string>& paths, std::vector<CommandOutcome>& outcomes) {
          CliRequest takeIn = request;
          takeIn.operands = paths;
          return RunGuarded(takeIn, boxes, &outcomes);
        });
  }
  return RunGuarded(request, boxes, nullptr);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (parsed.kind == ParsedArguments::Kind::kHelp) {
    std::cout << text::kUsage;
    return ExitCode(ExitStatus::kDone);
  }
  if (parsed.kind == ParsedArguments::Kind::kVersion) {
    std::cout << text::kProgram << ' ' << RUDUVIVE_VERSION_TEXT << '\n';
    return ExitCode(ExitStatus::kDone);
  }
  if (parsed.kind == ParsedArguments::Kind::kUsageError) {
    std::cerr << text::kProgram << ": " << parsed.error << '\n' << text::kUsage;
    return ExitCode(ExitStatus::kUsage);
  }

  // Neither asks for the working area: they run beside a desk of this user too.
  if (parsed.request.command == Command::kWho) return RunWho(parsed.request, std::cout);
  if (parsed.request.command == Command::kBreak) return RunBreak(parsed.request);
  return ExitCode(RunRequest(parsed.request));
}

}  // namespace ruduvive::cli
