#pragma once
// The texts of taking dropped files in. Each refusal is the item's name (or, where the
// item has no usable name, its dropped path) followed by fragments that each begin with a
// line feed.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::take_in {

inline constexpr Text kVolume =
    Msg("\n"
        "Drives cannot be taken in.");
inline constexpr Text kFolder =
    Msg("\n"
        "Folders cannot be taken in.");
inline constexpr Text kReadOnly =
    Msg("\n"
        "Read-only files cannot be taken in.");
inline constexpr Text kSystem =
    Msg("\n"
        "System files cannot be taken in.");
// A link to a file: taken in under the link's name, the return would write its target.
inline constexpr Text kLink =
    Msg("\n"
        "Links cannot be taken in.");
// A file with further names (hard links): a return would leave its old content under them.
inline constexpr Text kOtherNames =
    Msg("\n"
        "This file has other names (hard links); a return would leave the old content under them, so it is not taken in.");
inline constexpr Text kDuplicate =
    Msg("\n"
        "Not taken in (a file of the same name is already taken in)");
inline constexpr Text kCopyFailed =
    Msg("\n"
        "Taking the file in failed.");
// The work copy was written but read back other than its source.
inline constexpr Text kCopyDiffered =
    Msg("\n"
        "The file taken in, read back, does not match the original file.\n"
        "Taking the file in failed.");
// The source is in use: someone on the network has it open, or (the shared fragment)
// the share's rights are not full, or some other sharing violation.
inline constexpr Text kSomeoneHasItOpen =
    Msg("\n"
        "Someone on the network has the file open,");
inline constexpr Text kSharingViolationRefusesTakeIn =
    Msg("\n"
        "or there is some other sharing violation, so it is not taken in.");
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, the file is not taken in.");

// Refusals of items that the checks above cannot judge.
inline constexpr Text kVanished =
    Msg("\n"
        "The file cannot be found, so it is not taken in.");
inline constexpr Text kNoFileName =
    Msg("\n"
        "It has no file name, so it is not taken in.");
inline constexpr Text kPathTooLong =
    Msg("\n"
        "The path is too long, so it is not taken in.");
inline constexpr Text kNameTooLong =
    Msg("\n"
        "The file name is too long, so it is not taken in.");
inline constexpr Text kFolderTooLong =
    Msg("\n"
        "The path of its folder is too long, so it is not taken in.");
inline constexpr Text kNotStorable =
    Msg("\n"
        "The file name or its path contains characters that the include file cannot store.");
// A name the desk uses for its own files (a probe, the backup folder, a snapshot's log).
inline constexpr Text kDeskOwnName =
    Msg("\n"
        "RUDuvive uses this file name for files of its own, so it is not taken in.");
inline constexpr Text kInsideWorkArea =
    Msg("\n"
        "Files in RUDuvive's working area (include.txt, the KUV folder and everything in it) cannot be taken in.");
inline constexpr Text kIsWorkCopy =
    Msg("\n"
        "A file in the work folder (KUV) itself cannot be taken in.");

// Said after the include file's failure when the row of a file just copied in could not
// be saved: the file is left as it was, unmarked.
inline constexpr Text kNotTakenIn = Msg(" was not taken in.");

inline std::string Refusal(std::string_view subject, std::string_view fragment) {
  return Compose(subject, {fragment});
}
inline std::string InUse(std::string_view fileName) {
  return Compose(fileName, {kSomeoneHasItOpen, kShareRightsNotFull, kSharingViolationRefusesTakeIn});
}
inline constexpr Text kTakeInAnyway = Msg("Do you want to take it in anyway?");
inline std::string CannotTellIfHeld(std::string_view fileName) {
  return Compose(fileName, {kCannotSeeOtherUsers, kTakeInAnyway});
}
inline std::string NotTakenIn(std::string_view fileName) {
  return Compose("\n", {fileName, kNotTakenIn});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged, kRefusedForSafety});
}
inline std::string NotStorable(std::string_view fileName) {
  return Compose(fileName, {kNotStorable, kRefusedForSafety});
}
// `reason` is kUnsafeName, kNameEndsInDotOrSpace or kDeviceName.
inline std::string UnsafeName(std::string_view fileName, std::string_view reason = kUnsafeName) {
  return Compose(fileName, {reason, kRefusedForSafety});
}
inline std::string InsideWorkArea(std::string_view fileName) {
  return Compose(fileName, {kInsideWorkArea, kRefusedForSafety});
}
inline std::string IsWorkCopy(std::string_view fileName) {
  return Compose(fileName, {kIsWorkCopy, kRefusedForSafety});
}

}  // namespace ruduvive::texts::take_in
