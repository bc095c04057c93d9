#pragma once
// The texts of saving and loading the include file.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

// The fatal stop when the include file cannot be opened for reading or writing; then
// the file's path and the system's reason, each on a line of its own.
inline constexpr Text kIncludeFileCannotOpen =
    Msg("The include file cannot be opened.\n"
        "Going on would be dangerous, so the program is closing.");
inline std::string IncludeFileCannotOpen(std::string_view includePath, std::string_view reason) {
  std::string pathLine = "\n";
  pathLine += includePath;
  std::string reasonLine = "\n";
  reasonLine += reason;
  return Compose(kIncludeFileCannotOpen, {pathLine, reasonLine});
}

// The fatal stop when a link, a FIFO or the like stands in the include file's place;
// subject: the include file's path.
inline constexpr Text kIncludeFileNotAFile =
    Msg("\n"
        "The include file is not a regular file (it is a link, a pipe or the like).");
inline constexpr Text kDangerousForcedEnd =
    Msg("\n"
        "Going on would be dangerous, so the program is closing.");
inline std::string IncludeFileNotAFile(std::string_view includePath) {
  return Compose(includePath, {kIncludeFileNotAFile, kDangerousForcedEnd});
}

// A save that failed after the file was opened (a full disk, for example). The file on
// disk keeps the list as last saved and the list on screen is kept, so the user is told
// both, with the operating system's reason.
inline constexpr Text kIncludeFileNotWritten =
    Msg("\n"
        "The include file could not be written.");
inline constexpr Text kIncludeFileKeptAsBefore =
    Msg("\n"
        "The file still holds the list as it was last saved. The list on screen stays as it is.");
// Said instead of kIncludeFileKeptAsBefore when the file had to be rewritten in place
// (its folder allows no temporary beside it) and that failed half way.
inline constexpr Text kIncludeFileMayBeIncomplete =
    Msg("\n"
        "The include file may be incomplete. The list on screen stays as it is.");
// What the file on disk holds, said alone where the rows on screen do not stay as they
// are (a take-in drops the row it could not save; a desk that ends keeps nothing).
inline constexpr Text kIncludeFileOnDiskAsBefore =
    Msg("\n"
        "The file still holds the list as it was last saved.");
inline constexpr Text kIncludeFileOnDiskMayBeIncomplete =
    Msg("\n"
        "The include file may be incomplete.");
// The end of a desk whose last change of the list could not be saved: the file still
// holds rows that the list on screen no longer has (files already returned or discarded,
// or taken back); returning or discarding them after the next start takes them out.
inline constexpr Text kIncludeFileRowsLeftAtEnd =
    Msg("\n"
        "The include file still holds rows that the list on screen no longer has.\n"
        "After the next start, return or discard them to take them off the list.");

// A text that the stored encoding cannot hold (a name outside code page 932).
inline constexpr Text kIncludeFileUnencodable =
    Msg("It contains characters that the file cannot store.");

// A command that would have to save finds the include file read-only (or not a file):
// it stops before it touches anything.
inline constexpr Text kIncludeFileRefusesSaving =
    Msg("\n"
        "The include file cannot be written (it is read-only).\n"
        "The change could not be recorded, so nothing has been done.");
inline std::string IncludeFileRefusesSaving(std::string_view shownPath) {
  return Compose(shownPath, {kIncludeFileRefusesSaving});
}

// Subject: the include file's path; then the fragments, the reason on a line of its own,
// and what the file on disk now holds.
inline std::string IncludeFileWriteFailed(
    std::string_view path, std::string_view reason,
    std::string_view whatIsOnDisk = kIncludeFileKeptAsBefore) {
  std::string line = "\n";
  line += reason;
  return Compose(path, {kIncludeFileNotWritten, line, whatIsOnDisk});
}

}  // namespace ruduvive::texts
