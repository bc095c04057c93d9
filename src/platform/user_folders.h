#pragma once
// The user's own folders, and moving the process into a folder of its choice, for a
// desk that was started with no folder to work in (from the desktop's menu).

#include <string>

#include "platform/os_status.h"

namespace platform {

// The user's home folder; empty when the system names none.
std::string HomeFolder();

// The user's documents folder as the desktop names it: on Linux XDG_DOCUMENTS_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (as xdg-user-dir DOCUMENTS reads it), else
// ~/Documents, also where that names the home folder itself; on Windows the known
// Documents folder. Empty when there is no home folder. It need not exist yet.
std::string DocumentsFolder();

// Creates the folder where nothing is at its path; `created` tells whether this call
// made it. Failed (with the system's reason) when it can be neither made nor found as a
// folder.
OsStatus MakeFolderIfMissing(const std::string& path, bool& created);

// Makes the folder the current one.
OsStatus EnterFolder(const std::string& path);

}  // namespace platform
