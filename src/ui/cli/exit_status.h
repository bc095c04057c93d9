#pragma once
// The exit statuses of ruduvive-cli, one table for every command: what each means, which
// outcome of the commands gives which, and which wins when one command handles several
// names.

#include <initializer_list>

#include "ops/command_outcome.h"

namespace ruduvive::cli {

enum class ExitStatus : int {
  kDone = 0,
  kDeclined = 1,       // a question was answered Cancel
  kUsage = 2,
  kAreaHeld = 3,       // another desk holds the working area (or this user's instance runs)
  kNotInList = 4,      // no row of that name
  kRefused = 5,        // refused: held, unsafe, not a plain file, a check or a step failed,
                       // or the list could not be saved
  kInterrupted = 130,  // Ctrl-C stopped it
  kFatal = 255,        // a fatal stop (the process ends by FatalExit with -1)
};

inline int ExitCode(ExitStatus status) { return static_cast<int>(status); }

// Every status, for the help's and the manual's tables.
inline constexpr ExitStatus kEveryExitStatus[] = {
    ExitStatus::kDone,     ExitStatus::kDeclined, ExitStatus::kUsage,       ExitStatus::kAreaHeld,
    ExitStatus::kNotInList, ExitStatus::kRefused, ExitStatus::kInterrupted, ExitStatus::kFatal,
};

// The order in which one status outweighs another: 255 > 130 > 5 > 4 > 1 > 0. Usage and
// a held area end a run before any name is looked at; they rank with the refusals.
inline int Weight(ExitStatus status) {
  switch (status) {
    case ExitStatus::kDone: return 0;
    case ExitStatus::kDeclined: return 1;
    case ExitStatus::kNotInList: return 2;
    case ExitStatus::kUsage:
    case ExitStatus::kAreaHeld:
    case ExitStatus::kRefused: return 3;
    case ExitStatus::kInterrupted: return 4;
    case ExitStatus::kFatal: return 5;
  }
  return 5;
}

// The worse of two statuses: the one a run of several names ends with.
inline ExitStatus Worse(ExitStatus a, ExitStatus b) { return Weight(b) > Weight(a) ? b : a; }

inline ExitStatus Worst(std::initializer_list<ExitStatus> statuses) {
  ExitStatus worst = ExitStatus::kDone;
  for (ExitStatus status : statuses) worst = Worse(worst, status);
  return worst;
}

// A command's outcome as a status. In a terminal only Ctrl-C stops a copy. A command done
// whose list could not be saved afterwards is refused: the file does not say what was
// done.
inline ExitStatus StatusOf(const CommandOutcome& outcome) {
  switch (outcome.kind) {
    case CommandOutcome::kDone:
      return outcome.listUnsaved ? ExitStatus::kRefused : ExitStatus::kDone;
    case CommandOutcome::kDeclined: return ExitStatus::kDeclined;
    case CommandOutcome::kNothingSelected: return ExitStatus::kNotInList;
    case CommandOutcome::kRefused: return ExitStatus::kRefused;
    case CommandOutcome::kCancelled: return ExitStatus::kInterrupted;
  }
  return ExitStatus::kRefused;
}

}  // namespace ruduvive::cli
