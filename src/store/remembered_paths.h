#pragma once
// Lists of paths the desk keeps for itself beside the include file, one path a line,
// UTF-8 on every platform, written whole or not at all: the folders the user added to
// the team view (`team-folders.txt`) and the files the window waits for (`waits.txt`).
// The include file's format is not touched by either. A missing file is an empty list.

#include <string>
#include <vector>

#include "platform/os_status.h"

namespace ruduvive {

inline constexpr char kTeamFoldersFileName[] = "team-folders.txt";
inline constexpr char kWaitsFileName[] = "waits.txt";

// Their paths in the working area.
const std::string& TeamFoldersFile();
const std::string& WaitsFile();

// The paths in the file, in its order, each once; empty lines are passed over.
std::vector<std::string> ReadRememberedPaths(const std::string& file);
// Rewrites the file with these paths (temporary and rename); the old list stays on a
// failure.
platform::OsStatus WriteRememberedPaths(const std::string& file,
                                        const std::vector<std::string>& paths);

}  // namespace ruduvive
