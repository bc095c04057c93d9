#pragma once
// `ruduvive-cli take-in --wait[=SECONDS] PATH...`: a file refused because somebody else
// holds it is watched until it comes free, then taken in by the ordinary take-in with all
// its checks. While it waits the command holds neither the single-instance guard nor the
// working area's lock, so the window and other commands keep working; each take-in takes
// both for itself. Of two desks that wait for one file, the record of the holder that is
// made first decides: the other desk names the winner and waits on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ops/command_outcome.h"
#include "ui/cli/exit_status.h"
#include "ui/cli/terminal_ports.h"

namespace ruduvive::cli {

// One take-in of `paths` as a command of its own, guard and lock taken for it alone: its
// status, and one outcome per path in `outcomes` (none when it could not start).
using TakeInRun =
    std::function<ExitStatus(const std::vector<std::string>& paths,
                             std::vector<CommandOutcome>& outcomes)>;

// Takes the paths in, waiting for those held by others; at most `seconds` when given,
// after which those still held are refused (5). Ctrl-C ends the wait (130).
ExitStatus TakeInWaiting(const std::vector<std::string>& paths, std::optional<int> seconds,
                         TerminalMessages& boxes, const TakeInRun& takeIn);

}  // namespace ruduvive::cli
