#pragma once
// The texts of returning a file: subject, then fragments that each begin with a line
// feed (the questions' second fragment does not).

#include <string>
#include <string_view>

#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::return_file {

// The source is in use: someone on the network has it open, or (the shared fragment)
// the share's rights are not full, or some other sharing violation.
inline constexpr Text kSomeoneHasItOpen =
    Msg("\n"
        "Someone on the network has opened the file,");
inline constexpr Text kSharingViolationRefusesUpload =
    Msg("\n"
        "or there is some other sharing violation, so the file will not be uploaded.");
inline constexpr Text kCloseItToUpload =
    Msg("\n"
        "Please close the file. It will not be uploaded.");
inline constexpr Text kOlder =
    Msg("\n"
        "The file you took in is older than the file it would overwrite.\n");
inline constexpr Text kSameTime =
    Msg("\n"
        "The file you took in and the file it would overwrite were modified at the same time.\n");
inline constexpr Text kReallyOverwrite = Msg("Do you really want to overwrite it?");
// The source's read-only mark is gone, someone has probably edited it: overwrite anyway?
inline constexpr Text kReadOnlyMarkRemoved =
    Msg("\n"
        "The file is no longer read-only.\n"
        "Most likely someone lifted the read-only mark and edited it.\n"
        "Do you still want to overwrite it?");
// The source's size or modification time is not what it was at take-in: someone changed
// it, perhaps lifting the mark, saving and putting the mark back. The time follows.
inline constexpr Text kSourceChanged =
    Msg("\n"
        "The file in the shared folder has been changed since it was taken in.\n"
        "Changed: ");
inline constexpr Text kChangeKeptInBackup =
    Msg("\n"
        "Someone may have lifted the read-only mark, edited the file and put the mark back.\n"
        "The changed file will be kept in a backup before it is overwritten.\n");
inline constexpr Text kTargetMissing =
    Msg("\n"
        "The file to overwrite does not exist.\n");
inline constexpr Text kTransferAnyway = Msg("Do you want to ignore this and transfer it anyway?");
inline constexpr Text kCannotTransfer =
    Msg("\n"
        "The file cannot be transferred.");
// The source gained a further name (a hard link) after its take-in: that name would keep
// the old content. The work copy stays.
inline constexpr Text kSourceHasOtherNames =
    Msg("\n"
        "The file to overwrite has been given another name (a hard link).\n"
        "That name would keep the old content after the return, so the file will not be uploaded.\n"
        "The work copy stays as it is.");
// The returned file was written to the share, but read back from it other than the work
// copy: the share stored something else than it was sent. Nothing was replaced.
inline constexpr Text kShareStoredOtherwise =
    Msg("\n"
        "The file written to the shared folder, read back, does not match the work copy.\n"
        "The shared folder has stored something other than what was written.");
inline constexpr Text kNothingReplaced =
    Msg("\n"
        "The original file is left unchanged, and so is the work copy. The file will not be uploaded.");
inline constexpr Text kUploadFailed = Msg("Uploading the file failed. This is a fatal error.");

// Refusals of rows that the steps above cannot judge.
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, the file will not be uploaded.");

inline std::string SourceInUse(std::string_view fileName) {
  return Compose(fileName, {kSomeoneHasItOpen, kShareRightsNotFull, kSharingViolationRefusesUpload});
}
inline std::string CannotTellIfHeld(std::string_view fileName) {
  return Compose(fileName, {kCannotSeeOtherUsers, kReallyOverwrite});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyIsOpen, kCloseItToUpload});
}
inline std::string SourceHasOtherNames(std::string_view fileName) {
  return Compose(fileName, {kSourceHasOtherNames});
}
inline std::string WorkCopyOlder(std::string_view fileName) {
  return Compose(fileName, {kOlder, kReallyOverwrite});
}
inline std::string SameModifiedTime(std::string_view fileName) {
  return Compose(fileName, {kSameTime, kReallyOverwrite});
}
inline std::string SourceChanged(std::string_view fileName, std::string_view changedAt) {
  return Compose(fileName, {kSourceChanged, changedAt, kChangeKeptInBackup, kReallyOverwrite});
}
inline std::string MarkRemoved(std::string_view fileName) {
  return Compose(fileName, {kReadOnlyMarkRemoved});
}
inline std::string TargetMissing(std::string_view sourcePath) {
  return Compose(sourcePath, {kTargetMissing, kTransferAnyway});
}
inline std::string CannotTransfer(std::string_view sourcePath) {
  return Compose(sourcePath, {kCannotTransfer, kStructureChanged});
}
using texts::BackupDiffered;
using texts::BackupFailed;
inline std::string UploadFailed() { return Compose(kUploadFailed, {kProgramEnds}); }
inline std::string ShareStoredOtherwise(std::string_view fileName) {
  return Compose(fileName, {kShareStoredOtherwise, kNothingReplaced});
}
// Worded as the discard's, ending in this command's own kRefusedForSafety.
using Refusals = RowRefusals<kRefusedForSafety>;
inline constexpr auto& UnsafeRow = Refusals::UnsafeRow;
inline constexpr auto& UnsafeName = Refusals::UnsafeName;
inline constexpr auto& SourceNotPlainFile = Refusals::SourceNotPlainFile;
inline constexpr auto& SameFile = Refusals::SameFile;
inline constexpr auto& WorkCopyNotAFile = Refusals::WorkCopyNotAFile;
inline std::string WorkCopyVanished(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyVanished, kRefusedForSafety});
}

}  // namespace ruduvive::texts::return_file
