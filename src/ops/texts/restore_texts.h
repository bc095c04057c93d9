/*
 * Builds the messages of two jobs: restoring a snapshot and, in the second namespace, removing old
 * backups. The restore functions hand Compose a subject (a file name, a path or a snapshot) and
 * then fragments in reading order, so the line feeds at the ends of the fragments decide the
 * layout. Some fragments and whole functions are borrowed from the return's texts, and rewording
 * those changes both commands. The removal texts mostly use Fill with numbered placeholders
 * instead.
 */
#pragma once
// The texts of bringing a file back from a backup snapshot, into the work copy of a row
// or over a source that no desk holds, and of the dialog that lists the snapshots.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::restore {

// The row's context menu entry, the dialog's caption, its columns and buttons.
inline constexpr Text kMenuEntry = Msg("Restore from Backup...");
inline constexpr Text kCaption = Msg("Restore from Backup");
inline constexpr Text kTimeColumn = Msg("Time");
inline constexpr Text kKindColumn = Msg("Kind");
inline constexpr Text kSizeColumn = Msg("Size");
inline constexpr Text kRestoreButton = Msg("Restore");
inline constexpr Text kCancelButton = Msg("Cancel");
// The kind column: which command wrote the snapshot, or that it cannot be used.
inline constexpr Text kBeforeReturn = Msg("Before return");
inline constexpr Text kBeforeDiscard = Msg("Before discard");
inline constexpr Text kUnusable = Msg("Unusable");
inline constexpr Text kBytes = Msg(" bytes");

// Closes a refusal: its "So," needs a fragment with the reason before it. RowRefusals below is
// instantiated with this constant, so its wording reaches those refusals too.
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, it will not be restored.");
inline constexpr Text kNoSnapshots =
    Msg("\n"
        "There is no backup of this file.");
inline constexpr Text kNoSuchSnapshot =
    Msg("\n"
        "There is no backup of this name.");
inline constexpr Text kSnapshotUnusable =
    Msg("\n"
        "This backup cannot be used: its folder or its log (BackupLog.txt) has been altered.");
inline constexpr Text kNotThisFilesSnapshot =
    Msg("\n"
        "This backup is not a backup of this file.");
// Ends in a line feed because the backup's time is the next fragment and stands on a line of its
// own.
inline constexpr Text kWillRestoreWorkCopy =
    Msg("\n"
        "The work copy will be brought back to the backup made at:\n");
inline constexpr Text kWillRestoreSource =
    Msg("\n"
        "The file in the shared folder will be brought back to the backup made at:\n");
inline constexpr Text kCurrentKeptInBackup =
    Msg("\n"
        "The file as it is now will be kept in a backup.\n");
// Has no line feed in front, unlike row_release's fragment of the same name: kCurrentKeptInBackup,
// which comes before it, already ends in one.
inline constexpr Text kIsThatAllRight = Msg("Is that all right?");
inline constexpr Text kSourceMarked =
    Msg("\n"
        "The file is read-only.\n"
        "Another RUDuvive has taken it in, or someone has made it read-only.");
inline constexpr Text kOfficeLock =
    Msg("\n"
        "This file has a lock file beside it. Someone has it open in an office program.");
// Continues the sentence that return_file::kSomeoneHasItOpen begins, hence the small letter; it
// makes sense only as the last fragment of SourceInUse.
inline constexpr Text kSharingViolationRefusesRestore =
    Msg("\n"
        "or there is some other sharing violation, so it will not be restored.");
inline constexpr Text kCloseItToRestore =
    Msg("\n"
        "Please close the file. It will not be restored.");
// Tells the user that the file is as it was, so it holds only while nothing has been written over
// that file. The same goes for kBackupStopped and kRestoreFailed.
inline constexpr Text kBackupFailed =
    Msg("\n"
        "Backing up the current file failed.\n"
        "The restore has been called off. The file is as it was.");
inline constexpr Text kBackupStopped =
    Msg("\n"
        "The backup was stopped.\n"
        "The restore has been called off. The file is as it was.");
inline constexpr Text kRestoreFailed =
    Msg("\n"
        "The backup could not be brought back. The file is as it was.\n");
inline constexpr Text kReallyRestore = Msg("Do you really want to restore it?");

inline std::string NoSnapshots(std::string_view fileName) {
  return Compose(fileName, {kNoSnapshots});
}
inline std::string NoSuchSnapshot(std::string_view snapshot) {
  return Compose(snapshot, {kNoSuchSnapshot});
}
inline std::string SnapshotUnusable(std::string_view snapshot) {
  return Compose(snapshot, {kSnapshotUnusable, kRefusedForSafety});
}
inline std::string NotThisFilesSnapshot(std::string_view snapshot) {
  return Compose(snapshot, {kNotThisFilesSnapshot, kRefusedForSafety});
}
// For a.txt and a time of 10:00 the order is a.txt, the announcement, 10:00, the promise of a
// backup, the question. The promise binds the caller: the current file has to be backed up before
// it is replaced.
inline std::string ConfirmIntoWorkCopy(std::string_view fileName, std::string_view time) {
  return Compose(fileName, {kWillRestoreWorkCopy, time, kCurrentKeptInBackup, kIsThatAllRight});
}
inline std::string ConfirmOverSource(std::string_view sourcePath, std::string_view time) {
  return Compose(sourcePath, {kWillRestoreSource, time, kCurrentKeptInBackup, kIsThatAllRight});
}
inline std::string SourceMarked(std::string_view fileName) {
  return Compose(fileName, {kSourceMarked, kRefusedForSafety});
}
inline std::string OfficeLock(std::string_view fileName) {
  return Compose(fileName, {kOfficeLock, kRefusedForSafety});
}
inline std::string SourceInUse(std::string_view fileName) {
  return Compose(fileName, {return_file::kSomeoneHasItOpen, kShareRightsNotFull,
                            kSharingViolationRefusesRestore});
}
// Ends in a question where SourceInUse ends in a refusal, so the caller needs an answer from the
// user here.
inline std::string CannotTellIfHeld(std::string_view fileName) {
  return Compose(fileName, {kCannotSeeOtherUsers, kReallyRestore});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyIsOpen, kCloseItToRestore});
}
inline std::string BackupFailed(std::string_view fileName) {
  return Compose(fileName, {kBackupFailed});
}
inline std::string BackupStopped(std::string_view fileName) {
  return Compose(fileName, {kBackupStopped});
}
inline std::string RestoreFailed(std::string_view fileName, std::string_view reason) {
  return Compose(fileName, {kRestoreFailed, reason});
}
using return_file::TargetMissing;
using Refusals = RowRefusals<kRefusedForSafety>;
// These are references and not wrappers: a call goes straight to the RowRefusals member, with this
// namespace's closing sentence instead of the return's.
inline constexpr auto& UnsafeRow = Refusals::UnsafeRow;
inline constexpr auto& SourceNotPlainFile = Refusals::SourceNotPlainFile;
inline constexpr auto& SameFile = Refusals::SameFile;
inline constexpr auto& WorkCopyNotAFile = Refusals::WorkCopyNotAFile;
inline std::string SourceHasOtherNames(std::string_view fileName) {
  return Compose(fileName, {return_file::kSourceHasOtherNames});
}
// Gives the same words as SnapshotUnusable, so a change to kSnapshotUnusable alters both messages.
inline std::string InsideWorkArea(std::string_view snapshot) {
  return Compose(snapshot, {kSnapshotUnusable, kRefusedForSafety});
}

}  // namespace ruduvive::texts::restore

namespace ruduvive::texts::prune {

inline std::string NothingToRemove(int days) {
  return Fill(Msg("No backups older than %1 days can be removed.\n"
                  "The newest backup of each file, and backups whose log cannot be read, are never"
                  " removed."),
              {std::to_string(days)});
}
// %1: the days, %2: how many backups, %3: their size.
inline std::string ConfirmRemove(int days, std::size_t count, std::string_view size) {
  // The placeholders go by number, not by their place in the sentence: 30, 4 and "12 MB" give "4
  // backup(s) older than 30 days will be removed (12 MB in all)."
  return Fill(Msg("%2 backup(s) older than %1 days will be removed (%3 in all).\n"
                  "The newest backup of each file is kept.\n"
                  "Is that all right?"),
              {std::to_string(days), std::to_string(count), size});
}
inline std::string Removed(std::size_t count, std::string_view size) {
  // Here %1 is the count and %2 the size, while in ConfirmRemove %1 is the days.
  return Fill(Msg("%1 backup(s) removed, %2 freed."), {std::to_string(count), size});
}
inline std::string RemoveFailed(std::string_view folder, std::string_view reason) {
  // The line feeds at both ends set the folder, the message and the reason on separate lines.
  return Compose(folder, {Msg("\nThe backup could not be removed.\n"), reason});
}

}  // namespace ruduvive::texts::prune
