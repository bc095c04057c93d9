#pragma once
// The texts of bringing a file back from a backup snapshot, into the work copy of a row
// or over a source that no desk holds, and of the dialog that lists the snapshots.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::restore {

// The row's context menu entry, the dialog's caption, its columns and buttons.
inline constexpr std::string_view kMenuEntry = "バックアップから復元…";
inline constexpr std::string_view kCaption = "バックアップから復元";
inline constexpr std::string_view kTimeColumn = "日時";
inline constexpr std::string_view kKindColumn = "種類";
inline constexpr std::string_view kSizeColumn = "サイズ";
inline constexpr std::string_view kRestoreButton = "復元";
inline constexpr std::string_view kCancelButton = "キャンセル";
// The kind column: which command wrote the snapshot, or that it cannot be used.
inline constexpr std::string_view kBeforeReturn = "返却前";
inline constexpr std::string_view kBeforeDiscard = "破棄前";
inline constexpr std::string_view kUnusable = "使用不可";
inline constexpr std::string_view kBytes = " バイト";

inline constexpr std::string_view kRefusedForSafety = "\nよって、安全のため、復元を拒否します。";
inline constexpr std::string_view kNoSnapshots = "\nこのファイルのバックアップはありません。";
inline constexpr std::string_view kNoSuchSnapshot = "\nこの名前のバックアップはありません。";
inline constexpr std::string_view kSnapshotUnusable =
    "\nこのバックアップは、フォルダかログ(BackupLog.txt)が書き換えられているため、使えません。";
inline constexpr std::string_view kNotThisFilesSnapshot =
    "\nこのバックアップは、このファイルのものではありません。";
inline constexpr std::string_view kWillRestoreWorkCopy = "\n作業ファイルを、次の日時のバックアップの内容に戻します。\n";
inline constexpr std::string_view kWillRestoreSource =
    "\n共有フォルダのファイルを、次の日時のバックアップの内容に戻します。\n";
inline constexpr std::string_view kCurrentKeptInBackup = "\n今のファイルはバックアップに残します。\n";
inline constexpr std::string_view kIsThatAllRight = "よろしいですか？";
inline constexpr std::string_view kSourceMarked =
    "\nファイルが読み取り専用になっています。"
    "\n別のくぶridarが取り込んでいるか、誰かが読み取り専用にしています。";
inline constexpr std::string_view kOfficeLock =
    "\nこのファイルのロックファイルがあります。誰かがオフィスソフトで開いています。";
inline constexpr std::string_view kSharingViolationRefusesRestore =
    "\n何らかの、共有違反であるため、復元を拒否します。";
inline constexpr std::string_view kCloseItToRestore = "\nファイルを閉じてください。復元を拒否します。";
inline constexpr std::string_view kBackupFailed =
    "\n今のファイルのバックアップに失敗しました。\n復元を取りやめました。ファイルは元のままです。";
inline constexpr std::string_view kBackupStopped =
    "\nバックアップを中止しました。\n復元を取りやめました。ファイルは元のままです。";
inline constexpr std::string_view kRestoreFailed =
    "\nバックアップの内容を戻せませんでした。ファイルは元のままです。\n";
inline constexpr std::string_view kReallyRestore = "復元をしても本当にいいのですか？";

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
inline constexpr auto& UnsafeRow = Refusals::UnsafeRow;
inline constexpr auto& SourceNotPlainFile = Refusals::SourceNotPlainFile;
inline constexpr auto& SameFile = Refusals::SameFile;
inline constexpr auto& WorkCopyNotAFile = Refusals::WorkCopyNotAFile;
inline std::string SourceHasOtherNames(std::string_view fileName) {
  return Compose(fileName, {return_file::kSourceHasOtherNames});
}
inline std::string InsideWorkArea(std::string_view snapshot) {
  return Compose(snapshot, {kSnapshotUnusable, kRefusedForSafety});
}

}  // namespace ruduvive::texts::restore

namespace ruduvive::texts::prune {

inline std::string NothingToRemove(int days) {
  return std::to_string(days) + " 日より古いバックアップで、削除できるものはありません。"
         "\n各ファイルの最新のバックアップと、ログが読めないバックアップは削除しません。";
}
inline std::string ConfirmRemove(int days, std::size_t count, std::string_view size) {
  return std::to_string(days) + " 日より古いバックアップを " + std::to_string(count) +
         " 個削除します（合計 " + std::string(size) + "）。"
         "\n各ファイルの最新のバックアップは残します。\nよろしいですか？";
}
inline std::string Removed(std::size_t count, std::string_view size) {
  return "バックアップを " + std::to_string(count) + " 個削除し、" + std::string(size) +
         " を空けました。";
}
inline std::string RemoveFailed(std::string_view folder, std::string_view reason) {
  return Compose(folder, {"\nバックアップを削除できませんでした。\n", reason});
}

}  // namespace ruduvive::texts::prune
