#pragma once
// `ruduvive-cli who PATH...` and `ruduvive-cli break PATH`: asking the share who holds a
// file, and breaking a stale hold. Neither takes the working area's lock: `who` only
// reads, and `break` writes nothing of the working area.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "ops/file_holds.h"
#include "ui/cli/cli_arguments.h"

namespace ruduvive::cli {

// The exit statuses of `who`; the worst path decides.
inline constexpr int kExitAllFree = 0;
inline constexpr int kExitNotThere = 4;
inline constexpr int kExitHeld = 5;

int RunWho(const CliRequest& request, std::ostream& out);
// `who`'s line for one file.
std::string WhoLine(const FileHold& found);
int RunBreak(const CliRequest& request);

}  // namespace ruduvive::cli
