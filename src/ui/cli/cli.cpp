#include "ui/cli/cli.h"

#include <iostream>
#include <string>

#include "ops/drop_list_ctrl.h"
#include "ops/filer_dlg.h"
#include "platform/instance_guard.h"
#include "platform/path_text.h"
#include "platform/terminal.h"
#include "ruduvive_version.h"
#include "ui/cli/backup_listing.h"
#include "ui/cli/cli_arguments.h"
#include "ui/cli/holder_commands.h"
#include "ui/cli/list_json.h"
#include "ui/cli/terminal_ports.h"
#include "ui/cli/terminal_progress.h"
#include "ops/texts/cli_texts.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::cli;

// Two desks on one include file would overwrite each other's rows.
int AnotherDeskRuns() {
  std::cerr << text::kError << '\n' << text::kAnotherInstance << '\n';
  return kExitAnotherInstance;
}

int StatusOf(CommandOutcome outcome) {
  return outcome == CommandOutcome::kDone ? kExitDone : kExitRefused;
}

// The rows as a script reads them: one line each, the three columns between tabs.
void PrintRows(const IncludeList& rows) {
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    std::cout << entry.fileName << '\t' << entry.sourceFolder << '\t' << entry.modifiedText
              << '\n';
  }
  std::cout.flush();
}

// Selects the first row whose fileName is exactly `name`; with none, nothing is selected
// and the command shows the notice of an empty selection. True when a row was selected.
bool SelectByName(IncludeList& rows, const std::string& name) {
  rows.Select(-1);
  for (int row = 0; row < rows.Count(); ++row) {
    if (rows.Entry(row).fileName == name) {
      rows.Select(row);
      return true;
    }
  }
  return false;
}

// A file this desk holds comes back into its work copy; any other over its source.
int Restore(const CliRequest& request, CDropListCtrl& list, CFilerDlg& dlg) {
  const std::string& snapshot = request.operands[0];
  const std::string& name = request.operands[1];
  if (!SelectByName(list.rows(), name)) return StatusOf(dlg.RestoreOverSource(snapshot, name));
  NamedSnapshot chooser(snapshot, list.boxes());
  dlg.SetWindow(chooser);
  const CommandOutcome restored = dlg.RestoreFromBackup();
  dlg.SetWindow(NoWindow::Instance());
  return StatusOf(restored);
}

int Dispatch(const CliRequest& request, CDropListCtrl& list, CFilerDlg& dlg) {
  IncludeList& rows = list.rows();
  switch (request.command) {
    case Command::kList:
      if (request.json) {
        PrintRowsAsJson(rows, std::cout);
      } else {
        PrintRows(rows);
      }
      return kExitDone;
    case Command::kTakeIn: {
      // A drop always hands over full paths written with the platform's own separator; a
      // relative path is taken from the current folder, as the platform completes one.
      std::vector<std::string> paths;
      for (const std::string& path : request.operands) {
        paths.push_back(platform::AbsolutePath(path));
      }
      return list.TakeIn(paths) == 0 ? kExitDone : kExitRefused;
    }
    case Command::kOpenBackup:
      return StatusOf(dlg.OpenBackupFolder());
    case Command::kBackups:
      return StatusOf(dlg.PruneBackups(*request.removeOlderThanDays));
    case Command::kRestore:
      return Restore(request, list, dlg);
    default:
      break;
  }

  SelectByName(rows, request.operands.front());
  switch (request.command) {
    case Command::kReturn:
      return StatusOf(dlg.ReturnFile());
    case Command::kDiscard:
      return StatusOf(dlg.DiscardFile());
    case Command::kOpen:
      return StatusOf(dlg.OpenWorkCopy());
    case Command::kOpenWith:
      return StatusOf(dlg.OpenWith());
    case Command::kOpenFolder:
      return StatusOf(dlg.OpenSourceFolder());
    default:
      return kExitUsage;
  }
}

int RunCommand(const CliRequest& request, TerminalMessages& boxes) {
  TerminalIcons icons;
  TerminalShell shell(std::cerr);
  // Declared before the list: a Ctrl-C it holds off ends the process only after the
  // command, its saved list included.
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
      return kExitAnotherInstance;
    case StartOutcome::kCannotLock:
      return kExitRefused;
  }
  int status = Dispatch(request, list, dlg);
  // The process ends next: nothing may stay in memory alone.
  list.SaveBeforeEnd();
  return status;
}

// A command can do what was asked and still fail to record it (the include file could
// not be rewritten): every error box makes the run count as refused.
int RunRequest(const CliRequest& request) {
  TerminalMessages boxes(request.confirm, platform::StandardInputIsTerminal(), std::cerr,
                         std::cin);
  int status = RunCommand(request, boxes);
  return status == kExitDone && boxes.ErrorShown() ? kExitRefused : status;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (parsed.kind == ParsedArguments::Kind::kHelp) {
    std::cout << text::kUsage;
    return kExitDone;
  }
  if (parsed.kind == ParsedArguments::Kind::kVersion) {
    std::cout << text::kProgram << ' ' << RUDUVIVE_VERSION_TEXT << '\n';
    return kExitDone;
  }
  if (parsed.kind == ParsedArguments::Kind::kUsageError) {
    std::cerr << text::kProgram << ": " << parsed.error << '\n' << text::kUsage;
    return kExitUsage;
  }

  // Neither asks for the working area: they run beside a desk of this user too.
  if (parsed.request.command == Command::kWho) return RunWho(parsed.request, std::cout);
  if (parsed.request.command == Command::kBreak) return RunBreak(parsed.request);
  // Listing the snapshots only reads: it takes no lock and runs beside a desk.
  if (parsed.request.command == Command::kBackups && !parsed.request.removeOlderThanDays) {
    std::optional<std::string> name;
    if (!parsed.request.operands.empty()) name = parsed.request.operands.front();
    PrintBackups(name, parsed.request.json, std::cout);
    return kExitDone;
  }

  platform::InstanceGuard guard;
  if (guard.state() == platform::InstanceGuard::State::kAnotherRunning) return AnotherDeskRuns();
  return RunRequest(parsed.request);
}

}  // namespace ruduvive::cli
