#pragma once
// The texts of the working area's lock: who holds it, and a lock file the desk may not use.
// Subject: the folder as the desk shows it. The failure of the lock for any other reason is
// AreaLockFailed (work_area_texts.h).

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive::texts {

// The holder of a lock, on a line of its own, as far as the system tells.
inline std::string LockHolderLine(long pid, std::string_view program, bool userKnown,
                                  std::string_view user) {
  if (pid == 0 && userKnown) {
    return Fill(Msg("\nA process of the user \"%1\" (the system does not say which one)"), {user});
  }
  if (pid == 0) {
    return Msg("\nThe system does not say which process of which user it is"
               " (it may be a process on another computer).")
        .str();
  }
  const std::string process = std::to_string(pid);
  if (!userKnown) {
    return Fill(Msg("\nProcess %1 (the system does not say whose)"), {process});
  }
  std::string line = Fill(Msg("\nProcess %2 of the user \"%1\""), {user, process});
  // %1: the program's name.
  if (!program.empty()) line += Fill(Msg(" (%1)"), {program});
  return line;
}

// Another desk, or some other process, holds the working area's lock: the desk ends.
inline constexpr Text kAreaInUse =
    Msg("\n"
        "The working folder is in use by this process:");
inline constexpr Text kAreaSharedEnds =
    Msg("\n"
        "Two desks working at once would overwrite each other's include file, so this one is closing.");

inline std::string AreaInUse(std::string_view shownFolder, std::string_view holderLine) {
  return Compose(shownFolder, {kAreaInUse, holderLine, kAreaSharedEnds});
}

// Somebody else holds the lock on the folder itself, which anybody who may read the
// folder can take: told, and the desk starts, its own lock file being held.
inline constexpr Text kFolderLockedByOther =
    Msg("\n"
        "This folder is locked by this process:");
inline constexpr Text kStartsOnOwnLock =
    Msg("\n"
        "RUDuvive could use its own lock file, so it starts anyway.");

inline std::string FolderLockedByOther(std::string_view shownFolder,
                                       std::string_view holderLine) {
  return Compose(shownFolder, {kFolderLockedByOther, holderLine, kStartsOnOwnLock});
}

// What lies under the lock file's name is not a lock file the desk may use: the folder,
// that the area could not be locked, the lock file's path and why, and why the desk ends.
inline constexpr Text kLockFileIsLink =
    Msg("\n"
        "A link stands where the lock file should be.");
inline constexpr Text kLockFileNotAFile =
    Msg("\n"
        "The lock file is not a regular file (it is a folder, a pipe or the like).");

inline std::string LockFileOfOtherUser(std::string_view owner) {
  return Fill(Msg("\nThe lock file belongs to another user, \"%1\"."), {owner});
}

inline std::string LockFileRefused(std::string_view shownFolder, std::string_view lockFile,
                                   std::string_view why) {
  std::string line = "\n";
  line += lockFile;
  return Compose(shownFolder, {kAreaNotLocked, line, why, kAreaUnguardedIsDangerous});
}

}  // namespace ruduvive::texts
