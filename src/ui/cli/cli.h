#pragma once
// ruduvive-cli: runs one command on the working area in the current folder, with the
// desk's own messages on standard error, and gives its exit status (ui/cli/exit_status.h).

#include <string>
#include <vector>

namespace ruduvive::cli {

// `arguments` without the program's own name, in UTF-8.
int RunCli(const std::vector<std::string>& arguments);

}  // namespace ruduvive::cli
