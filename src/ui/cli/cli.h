#pragma once
// ruduvive-cli: runs one command on the working area in the current folder, with the
// desk's own messages on standard error, and gives its exit status.

#include <string>
#include <vector>

namespace ruduvive::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // refused, declined, or no row of that name
inline constexpr int kExitUsage = 2;
inline constexpr int kExitAnotherInstance = 3;
// A fatal stop ends the process with -1 (255) from inside the command.

// `arguments` without the program's own name, in UTF-8.
int RunCli(const std::vector<std::string>& arguments);

}  // namespace ruduvive::cli
