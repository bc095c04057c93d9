#pragma once
// The working area: fixed paths relative to the current directory. On POSIX they are
// "./KUV/", "./KUV/BACKUP/" and "./include.txt"; on Windows the same with backslashes.

#include <string>

#include "ops/ports.h"

namespace ruduvive::work_area {

// Folder paths end with the platform's separator.
const std::string& WorkFolder();      // ./KUV/
const std::string& BackupFolder();    // ./KUV/BACKUP/
const std::string& IncludeFile();     // ./include.txt

// The work copy of a row: WorkFolder() + fileName.
std::string WorkCopyPath(const std::string& fileName);

// Creates the work folder, the backup folder and an empty include file where they are
// missing, each step on its own, and tells the user with one notice for each thing it
// has just created. A folder that is there or cannot be made passes in silence.
void EnsureWorkArea(MessagePort& boxes);

}  // namespace ruduvive::work_area
