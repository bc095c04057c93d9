#pragma once
// The notices of the working area: the location as the desk shows it (a folder without
// its trailing separator, in the platform's own separator) followed by what was done.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

// %1: the folder or file, "./KUV" for example.
inline constexpr Text kFolderCreated = Msg("The folder %1 was not found, so it has been created.");
inline constexpr Text kFileCreated = Msg("The file %1 was not found, so it has been created.");

inline std::string FolderCreatedNotice(std::string_view shownFolder) {
  return Fill(kFolderCreated, {shownFolder});
}

inline std::string FileCreatedNotice(std::string_view shownFile) {
  return Fill(kFileCreated, {shownFile});
}

// The working area could not be locked (for a reason other than another desk holding it):
// the folder, the reason on a line of its own, and why the desk does not run unguarded.
inline constexpr Text kAreaNotLocked =
    Msg("\n"
        "The working folder could not be locked.");
inline constexpr Text kAreaUnguardedIsDangerous =
    Msg("\n"
        "If another RUDuvive used the same folder at the same time, the two would overwrite each other's include file,\n"
        "so this one is closing.");

inline std::string AreaLockFailed(std::string_view shownFolder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(shownFolder, {kAreaNotLocked, line, kAreaUnguardedIsDangerous});
}

// The folder the desk was started in cannot be had: the fatal stop, as the desk works
// nowhere else. Subject: the folder as the system names it.
inline constexpr Text kStartFolderUnusable =
    Msg("\n"
        "The folder it was started in cannot be opened.");
inline constexpr Text kPutInSystemFolder =
    Msg("\n"
        "The system could not open the folder it was started in (a path longer than 260 characters, for example),\n"
        "so it was started in this folder instead.");
inline constexpr Text kWorksOnlyInStartFolder =
    Msg("\n"
        "RUDuvive works only in the folder it was started in, so it is closing.");

inline std::string StartFolderUnusable(std::string_view shownFolder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(shownFolder, {kStartFolderUnusable, line, kWorksOnlyInStartFolder});
}

inline std::string StartedInSystemFolder(std::string_view shownFolder) {
  return Compose(shownFolder, {kPutInSystemFolder, kWorksOnlyInStartFolder});
}

// A desk started from the menu keeps working in the home folder, whose working area has
// rows; said once. Subject: the home folder.
inline constexpr Text kHomeAreaKept =
    Msg("\n"
        "The working area in this folder holds files you took in,\n"
        "so RUDuvive goes on working in this folder when started from the menu too.\n"
        "(This notice is shown only once.)");
inline std::string HomeAreaKept(std::string_view homeFolder) {
  return Compose(homeFolder, {kHomeAreaKept});
}

// The folder of a desk started from the menu can be neither made nor entered: the fatal
// stop. Subject: the folder; then the system's reason on a line of its own.
inline constexpr Text kMenuFolderUnusable =
    Msg("\n"
        "The folder to work in cannot be created or opened.");
inline constexpr Text kNoFolderToWorkIn =
    Msg("\n"
        "RUDuvive has no folder to work in, so it is closing.");
// The reason where the system names no home folder (HOME is not set).
inline constexpr Text kNoHomeFolder = Msg("No home folder is set (HOME).");

inline std::string MenuFolderUnusable(std::string_view folder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(folder, {kMenuFolderUnusable, line, kNoFolderToWorkIn});
}

}  // namespace ruduvive::texts
