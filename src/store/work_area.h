#pragma once
// The working area: fixed paths relative to the current directory. On POSIX they are
// "./KUV/", "./KUV/BACKUP/" and "./include.txt"; on Windows the same with backslashes.

#include <string>

namespace ruduvive::work_area {

// The work folder's own name, as the chooser's absolute path and the texts need it.
inline constexpr char kWorkFolderName[] = "KUV";

// Folder paths end with the platform's separator.
const std::string& WorkFolder();
const std::string& BackupFolder();
const std::string& IncludeFile();

// The work copy of a row: WorkFolder() + fileName.
std::string WorkCopyPath(const std::string& fileName);

// How a location is named to the user and to the shell: a folder without its trailing
// separator ("./KUV"), a file as it is.
std::string Shown(const std::string& path);

// What CreateMissingWorkArea has just made.
struct Created {
  bool workFolder = false;
  bool backupFolder = false;
  bool includeFile = false;  // an empty one
  bool operator==(const Created&) const = default;
};

// Creates the work folder, the backup folder and an empty include file where they are
// missing, each step on its own, and says which it has just created. Something that is
// there, or cannot be made, is not reported (its users report their own failures
// later); an include file that is there but cannot be read is never emptied.
Created CreateMissingWorkArea();

}  // namespace ruduvive::work_area
