#pragma once
// The texts of discarding a file: subject, then fragments that each begin with a line
// feed (the question's second fragment does not).

#include <string>
#include <string_view>

#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::messages::discard_file {

inline constexpr std::string_view kWillErase = "\nこのインクルードしたファイルを消去します。\n";
inline constexpr std::string_view kIsThatAllRight = "よろしいですか？";
inline constexpr std::string_view kCloseItToDelete =
    "\nファイルを閉じてください。ファイルの削除を拒否します。";
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、ファイルの削除を拒否します。";

inline std::string ConfirmErase(std::string_view fileName) {
  return Compose(fileName, {kWillErase, kIsThatAllRight});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyIsOpen, kCloseItToDelete});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged, kRefusedForSafety});
}
using messages::BackupFailed;
// A row that the commands may not use; `reason` is one of the shared fragments kUnsafeName,
// kNameEndsInDotOrSpace, kDeviceName, kUnsafeSourceFolder, kListedTwice.
inline std::string UnsafeRow(std::string_view fileName, std::string_view reason) {
  return Compose(fileName, {reason, kRefusedForSafety});
}
inline std::string UnsafeName(std::string_view fileName) {
  return UnsafeRow(fileName, kUnsafeName);
}
inline std::string SourceNotPlainFile(std::string_view fileName) {
  return Compose(fileName, {kSourceNotPlainFile, kRefusedForSafety});
}
inline std::string SameFile(std::string_view fileName) {
  return Compose(fileName, {kSourceIsWorkCopy, kRefusedForSafety});
}
inline std::string WorkCopyNotAFile(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyNotAFile, kRefusedForSafety});
}

}  // namespace ruduvive::messages::discard_file
