#pragma once
// The texts of taking dropped files in. Each refusal is the item's name (or, where the
// item has no usable name, its dropped path) followed by fragments that each begin with a
// line feed.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::take_in {

inline constexpr std::string_view kVolume = "\nボリュームは入れられません。";
inline constexpr std::string_view kFolder = "\nフォルダは入れられません。";
inline constexpr std::string_view kReadOnly = "\n読み取り専用ファイルは入れられません。";
inline constexpr std::string_view kSystem = "\nシステムファイルは入れられません。";
// A link to a file: taken in under the link's name, the return would write its target.
inline constexpr std::string_view kLink = "\nリンクは入れられません。";
// A file with further names (hard links): a return would leave its old content under them.
inline constexpr std::string_view kOtherNames =
    "\nこのファイルには別の名前(ハードリンク)があり、返却してもその名前には古い内容が残るため、"
    "取り込みを拒否します。";
inline constexpr std::string_view kDuplicate =
    "\n取り込み拒否（同名のファイルがすでに取り込まれている）";
inline constexpr std::string_view kCopyFailed = "\nファイル取り込みに失敗しました。";
// The work copy was written but read back other than its source.
inline constexpr std::string_view kCopyDiffered =
    "\n取り込んだファイルを読み返したところ、元のファイルと内容が一致しませんでした。"
    "\nファイル取り込みに失敗しました。";
// The source is in use: someone on the network has it open, or (the shared fragment)
// the share's rights are not full, or some other sharing violation.
inline constexpr std::string_view kSomeoneHasItOpen = "\nＬＡＮ内の誰かがファイルを開いているか、";
inline constexpr std::string_view kSharingViolationRefusesTakeIn =
    "\n何らかの、共有違反であるため、取り込みを拒否します。";
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、ファイルの取り込みを拒否します。";

// Refusals of items that the checks above cannot judge.
inline constexpr std::string_view kVanished = "\nファイルが見つからないため、取り込みを拒否します。";
inline constexpr std::string_view kNoFileName = "\nファイル名がないため、取り込みを拒否します。";
inline constexpr std::string_view kPathTooLong = "\nパス名が長すぎるため、取り込みを拒否します。";
inline constexpr std::string_view kNameTooLong = "\nファイル名が長すぎるため、取り込みを拒否します。";
inline constexpr std::string_view kFolderTooLong =
    "\n取り込み元パス名が長すぎるため、取り込みを拒否します。";
inline constexpr std::string_view kNotStorable =
    "\nファイル名またはパス名に、インクルードファイルに書けない文字が含まれています。";
// A name the desk uses for its own files (a probe, the backup folder, a snapshot's log).
inline constexpr std::string_view kDeskOwnName =
    "\nこのファイル名はくぶridarが自分のファイルに使う名前なので、取り込みを拒否します。";
inline constexpr std::string_view kInsideWorkArea =
    "\nくぶridarの作業領域(include.txt、KUVフォルダとその中)のファイルは取り込めません。";
inline constexpr std::string_view kIsWorkCopy =
    "\n作業フォルダ(KUV)内のファイルそのものは取り込めません。";

// Said after the include file's failure when the row of a file just copied in could not
// be saved: the file is left as it was, unmarked.
inline constexpr std::string_view kNotTakenIn = "は取り込みませんでした。";

inline std::string Refusal(std::string_view subject, std::string_view fragment) {
  return Compose(subject, {fragment});
}
inline std::string InUse(std::string_view fileName) {
  return Compose(fileName, {kSomeoneHasItOpen, kShareRightsNotFull, kSharingViolationRefusesTakeIn});
}
inline constexpr std::string_view kTakeInAnyway = "取り込んでもよろしいですか？";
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
