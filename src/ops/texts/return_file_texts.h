#pragma once
// The texts of returning a file: subject, then fragments that each begin with a line
// feed (the questions' second fragment does not).

#include <string>
#include <string_view>

#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::return_file {

// The source is in use: someone on the network has it open, or (the shared fragment)
// the share's rights are not full, or some other sharing violation.
inline constexpr std::string_view kSomeoneHasItOpen = "\nＬＡＮ内の誰かがファイルを開けているか、";
inline constexpr std::string_view kSharingViolationRefusesUpload =
    "\n何らかの、共有違反であるため、アップロードを拒否します。";
inline constexpr std::string_view kCloseItToUpload = "\nファイルを閉じてください。アップロードを拒否します。";
inline constexpr std::string_view kOlder =
    "\nインクルードしたファイルの方が上書きターゲットファイルよりも更新日時が古いです。\n";
inline constexpr std::string_view kSameTime =
    "\nインクルードしたファイルと上書きターゲットファイルの更新日時が同じです。\n";
inline constexpr std::string_view kReallyOverwrite = "上書きをしても本当にいいのですか？";
// The source's read-only mark is gone, someone has probably edited it: overwrite anyway?
inline constexpr std::string_view kReadOnlyMarkRemoved =
    "\nファイルの読み取り専用の設定が解除されています。"
    "\n誰かが、読み取り専用を解除して、編集した可能性が高いです。"
    "\n上書きをしてしまってももいいですか？";
// The source's size or modification time is not what it was at take-in: someone changed
// it, perhaps lifting the mark, saving and putting the mark back. The time follows.
inline constexpr std::string_view kSourceChanged =
    "\n共有フォルダのファイルが、取り込んだ後に変更されています。\n変更日時：";
inline constexpr std::string_view kChangeKeptInBackup =
    "\n誰かが、読み取り専用を解除して編集し、元に戻した可能性があります。"
    "\n変更されたファイルは、上書きする前にバックアップに残します。\n";
inline constexpr std::string_view kTargetMissing = "\n上書きターゲットファイルが存在しません\n";
inline constexpr std::string_view kTransferAnyway = "無視して転送してもよろしいですか？";
inline constexpr std::string_view kCannotTransfer = "\nファイルを転送できません。";
// The source gained a further name (a hard link) after its take-in: that name would keep
// the old content. The work copy stays.
inline constexpr std::string_view kSourceHasOtherNames =
    "\n上書きターゲットファイルに別の名前(ハードリンク)が付けられています。"
    "\n返却してもその名前には古い内容が残るため、アップロードを拒否します。"
    "\n作業ファイルはそのまま残します。";
inline constexpr std::string_view kUploadFailed =
    "ファイルのアップロードに失敗しました。致命的なエラーです。";

// Refusals of rows that the steps above cannot judge.
inline constexpr std::string_view kRefusedForSafety = "\nよって、安全のため、アップロードを拒否します。";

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
using texts::BackupFailed;
inline std::string UploadFailed() { return Compose(kUploadFailed, {kProgramEnds}); }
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
