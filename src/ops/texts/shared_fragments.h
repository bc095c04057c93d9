#pragma once
// Fragments that several commands' messages share, written once. Each begins with a line
// feed and follows a subject (a file name or a path).

#include <string_view>

#include <string>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

// Someone may hold the file: the middle line of the take-in's and the return's refusal.
inline constexpr Text kShareRightsNotFull =
    Msg("\n"
        "the shared folder does not give full access,");
// The probe could not see other users' programs (an unprivileged desk, a file it does not
// own or a file system without leases): the question of the take-in and of the return.
inline constexpr Text kCannotSeeOtherUsers =
    Msg("\n"
        "Whether another user's program has this file open cannot be checked from here.\n");
// The work copy is open in another program (return and discard).
inline constexpr Text kWorkCopyIsOpen =
    Msg("\n"
        "The file taken in with RUDuvive is open.");
// The work copy is not in the work folder (return, and a row without its work copy).
inline constexpr Text kWorkCopyVanished =
    Msg("\n"
        "The file taken in with RUDuvive cannot be found.");
// A probe renamed the file away and could not rename it back: where it is now follows
// on a line of its own.
inline constexpr Text kNotRenamedBack =
    Msg("\n"
        "The file could not be given its name back. It now has this name:\n");
// The read-only mark could not be changed (take-in and discard).
inline constexpr Text kAttributesNotChanged =
    Msg("\n"
        "The file's attributes could not be changed.");
// A row whose name would lead out of the work folder.
inline constexpr Text kUnsafeName =
    Msg("\n"
        "The file name is not valid.");
// A name that Windows reads as another name (a dropped file's, or a tampered row's).
inline constexpr Text kNameEndsInDotOrSpace =
    Msg("\n"
        "The file name ends in a period or a space.\n"
        "Windows drops that ending when it reads the name, so it would point to another file.");
inline constexpr Text kDeviceName =
    Msg("\n"
        "The file name is one that Windows reserves (CON, PRN, AUX, NUL, COM1, LPT1 and so on).\n"
        "Windows takes this name for a device, not a file.");
// A row whose source folder is not a plain absolute folder (a tampered include file).
inline constexpr Text kUnsafeSourceFolder =
    Msg("\n"
        "The source folder name is not valid.");
// Two rows whose names the work folder takes for one work copy (a tampered include file).
inline constexpr Text kListedTwice =
    Msg("\n"
        "The include file has more than one row for the same work copy.\n"
        "There is no telling which source file it belongs to.");
// The work folder holds a file that its file system takes for this row's name but that is
// listed under another spelling (a folder that folds case beyond ASCII).
inline constexpr Text kWorkCopyUnderAnotherSpelling =
    Msg("\n"
        "The work folder (KUV) holds a file of this name spelled another way (in upper and lower case, for example).\n"
        "There is no telling which row's work copy it is.");
// The row's source file has been replaced by a link (or by something that is not a file):
// writing through it or changing its mark would reach another file.
inline constexpr Text kSourceNotPlainFile =
    Msg("\n"
        "The source file has been replaced by a link or by something that is not a regular file.");
// The row's source file and its work copy are one file.
inline constexpr Text kSourceIsWorkCopy =
    Msg("\n"
        "The source file and the file in the work folder (KUV) are one and the same file.");
// The work copy's name holds a link or a special file, not the copy taken in (return
// and discard).
inline constexpr Text kWorkCopyNotAFile =
    Msg("\n"
        "The file in the work folder (KUV) is a link or the like, not the file that was taken in.");

// The four lines after "cannot transfer" / "folder does not open" when the place a file
// came from has gone (a return's and the source folder's fatal stop): the folder
// structure seems to have changed, only a patient search can tell why, and going on is
// too dangerous.
inline constexpr Text kStructureChanged =
    Msg("\n"
        "The folders it was taken in from seem to have changed.\n"
        "Sorry, but the only thing to do is to find out, patiently,\n"
        "why they changed.\n"
        "Going on would be very dangerous, so the program is closing.");

// The file named `fileName` is left under `probePath` (every command that probes).
inline std::string LeftUnderProbeName(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kNotRenamedBack, probePath});
}

// The refusals of a row that the return and the discard word alike: the reason, then the
// command's own `kRefusal` line ("...refuses the upload", "...refuses the delete").
template <const Text& kRefusal>
struct RowRefusals {
  // A row that the commands may not use; `reason` is one of the fragments kUnsafeName,
  // kNameEndsInDotOrSpace, kDeviceName, kUnsafeSourceFolder, kListedTwice,
  // kWorkCopyUnderAnotherSpelling.
  static std::string UnsafeRow(std::string_view fileName, std::string_view reason) {
    return Compose(fileName, {reason, kRefusal});
  }
  static std::string UnsafeName(std::string_view fileName) {
    return UnsafeRow(fileName, kUnsafeName);
  }
  static std::string SourceNotPlainFile(std::string_view fileName) {
    return UnsafeRow(fileName, kSourceNotPlainFile);
  }
  static std::string SameFile(std::string_view fileName) {
    return UnsafeRow(fileName, kSourceIsWorkCopy);
  }
  static std::string WorkCopyNotAFile(std::string_view fileName) {
    return UnsafeRow(fileName, kWorkCopyNotAFile);
  }
};

}  // namespace ruduvive::texts
