#pragma once
// The texts of a long copy: what the progress window and the terminal's progress line
// show, and the notices of a copy the user stopped.

#include <string>
#include <string_view>
#include <vector>

#include "ops/texts/compose.h"

namespace ruduvive::texts::progress {

// What the copy is doing, before the file's name.
inline constexpr std::string_view kTakingIn = "取り込み中：";
inline constexpr std::string_view kBackingUp = "バックアップ中：";
inline constexpr std::string_view kWritingOverSource = "返却中：";
// Any copy, read back and compared with its source before it takes its place.
inline constexpr std::string_view kComparing = "照合中：";
inline constexpr std::string_view kCancelButton = "中止";
inline constexpr std::string_view kCannotCancel =
    "元のファイルへの書き込み中です。途中で中止することはできません。";
inline constexpr std::string_view kPerSecond = "/秒";
inline constexpr std::string_view kTimeLeft = "残り ";
inline constexpr std::string_view kTimeLeftUnknown = "残り --:--";

inline constexpr std::string_view kTakeInCancelled =
    "取り込みを中止しました。次のファイルは取り込まれていません。";
inline constexpr std::string_view kReturnCancelled =
    "\nバックアップを中止しました。ファイルは返却されていません。";
inline constexpr std::string_view kDiscardCancelled =
    "\nバックアップを中止しました。ファイルは消去されていません。";

inline std::string TakeInCancelled(const std::vector<std::string>& notTakenIn) {
  std::string text(kTakeInCancelled);
  for (const std::string& name : notTakenIn) text += "\n" + name;
  return text;
}
inline std::string ReturnCancelled(std::string_view fileName) {
  return Compose(fileName, {kReturnCancelled});
}
inline std::string DiscardCancelled(std::string_view fileName) {
  return Compose(fileName, {kDiscardCancelled});
}

}  // namespace ruduvive::texts::progress
