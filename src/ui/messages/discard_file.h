#pragma once
// The texts of discarding a file: subject, then fragments that each begin with a line
// feed (the question's second fragment does not).

#include <string>
#include <string_view>

#include "ui/messages/compose.h"
#include "ui/messages/return_file.h"

namespace ruduvive::messages::discard_file {

inline constexpr std::string_view kWillErase = "\nこのインクルードしたファイルを消去します。\n";
inline constexpr std::string_view kIsThatAllRight = "よろしいですか？";
inline constexpr std::string_view kWorkInUse1 = "\nくぶridarで取り込んだファイルが開かれています。";
inline constexpr std::string_view kWorkInUse2 =
    "\nファイルを閉じてください。ファイルの削除を拒否します。";
inline constexpr std::string_view kMarkFailed1 = "\nファイルの属性を変更できませんでした。";
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、ファイルの削除を拒否します。";

// Refusals of rows that the steps above cannot judge.
inline constexpr std::string_view kUnsafeName = "\nファイル名が不正です。";

inline std::string ConfirmErase(std::string_view fileName) {
  return Compose(fileName, {kWillErase, kIsThatAllRight});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkInUse1, kWorkInUse2});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kMarkFailed1, kRefusedForSafety});
}
// The same fatal text as a return's.
inline std::string BackupFailed() { return return_file::BackupFailed(); }
inline std::string UnsafeName(std::string_view fileName) {
  return Compose(fileName, {kUnsafeName, kRefusedForSafety});
}
inline std::string SameFile(std::string_view fileName) {
  return Compose(fileName, {return_file::kSameFile, kRefusedForSafety});
}

}  // namespace ruduvive::messages::discard_file
