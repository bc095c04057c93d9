#pragma once
// The working area: fixed paths relative to the current directory. On POSIX they are
// "./KUV/", "./KUV/BACKUP/" and "./include.txt"; on Windows the same with backslashes.

#include <string>

namespace ruduvive::work_area {

// The work folder's own name, spelled here alone: every path below is built on it.
inline constexpr char kWorkFolderName[] = "KUV";
// The backup folder's name inside the work folder.
inline constexpr char kBackupFolderName[] = "BACKUP";

// Folder paths end with the platform's separator.
// The folder that holds the working area: the current one ("./").
const std::string& Folder();
const std::string& WorkFolder();
const std::string& BackupFolder();
const std::string& IncludeFile();
// An empty file whose presence says that the desk, started from the menu in the home
// folder, has told the user that it keeps working there ("./kuvhome.txt").
const std::string& HomeAreaToldFile();

// The work copy of a row: WorkFolder() + fileName.
std::string WorkCopyPath(const std::string& fileName);

// How a location is named to the user and to the shell: a folder without its trailing
// separator ("./KUV"), a file as it is.
std::string Shown(const std::string& path);

// The three steps of making the working area, in the order they run. Each is true only
// when it has just created its part: something that is there, or cannot be made, gives
// false (its users report their own failures later). An include file that is there but
// cannot be read is never emptied.
bool CreateWorkFolder();
bool CreateBackupFolder();
bool CreateIncludeFileIfMissing();

// True when the include file is there but a save could not replace it: it carries the
// read-only mark, or it is a folder. The commands that save check this before they touch
// any file, so that they never change files whose rows they could not record.
bool IncludeFileRefusesSaving();

// What CreateMissingWorkArea has just made.
struct Created {
  bool workFolder = false;
  bool backupFolder = false;
  bool includeFile = false;  // an empty one
  bool operator==(const Created&) const = default;
};

// The three steps above, one after the other, with what each has just created.
Created CreateMissingWorkArea();

}  // namespace ruduvive::work_area
