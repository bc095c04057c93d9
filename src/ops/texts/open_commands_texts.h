#pragma once
// The texts of the opening commands.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::open_commands {

inline constexpr Text kFolderWontOpen =
    Msg("\n"
        "The folder cannot be opened.");
inline constexpr Text kFileWontOpen =
    Msg("\n"
        "The file cannot be opened.");
inline constexpr Text kBackupFolderWontOpen =
    Msg("The backup folder cannot be opened. This is a fatal situation and nothing can go on, so the program is closing.");

// 1: the source folder does not open (fatal).
inline std::string SourceFolderWontOpen(std::string_view sourceFolder) {
  return Compose(sourceFolder, {kFolderWontOpen, kStructureChanged});
}
// 2: the work copy does not open.
inline std::string WorkCopyWontOpen(std::string_view workCopyPath) {
  return Compose(workCopyPath, {kFileWontOpen});
}
// 3: the Open With chooser does not start.
inline std::string ChooserWontStart(std::string_view fileName) {
  return Compose(fileName, {kFileWontOpen});
}
// 4: the backup folder does not open (fatal); then the folder and the reason, each on a
// line of its own.
inline constexpr Text kNoProgramOpensFolder =
    Msg("No program to open folders was found, or it could not be started.");
inline std::string BackupFolderWontOpen(std::string_view backupFolder, std::string_view reason) {
  std::string folderLine = "\n";
  folderLine += backupFolder;
  std::string reasonLine = "\n";
  reasonLine += reason;
  return Compose(kBackupFolderWontOpen, {folderLine, reasonLine});
}

// 5: the program that was to open the file or folder started and ended at once with an
// error (a file manager without a display, say): nothing was opened, the desk goes on.
inline constexpr Text kProgramFailedAtOnce =
    Msg("\n"
        "The program that was to open it ended with an error as soon as it started, so nothing was opened.");
inline std::string ProgramFailed(std::string_view path) {
  return Compose(path, {kProgramFailedAtOnce});
}

// A row that the commands may not use; `reason` as for the return's UnsafeRow.
inline std::string UnsafeRow(std::string_view fileName, std::string_view reason) {
  return Compose(fileName, {reason, kFileWontOpen});
}
inline std::string UnsafeName(std::string_view fileName) {
  return UnsafeRow(fileName, kUnsafeName);
}

}  // namespace ruduvive::texts::open_commands
