#pragma once
// The notices of the start about a return killed while its copy was taking the shared
// file's place: the returned version put back under the file's name (the file's name,
// then the temporary it was under), the old version put back from the name it had
// during the replace, a leftover old version removed once the return had finished, and
// a leftover that could not be proved to be the file's and was left alone.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

inline constexpr std::string_view kReplaceInterrupted =
    "\n前回の返却が、共有フォルダーのファイルを置き換える途中で中断されていました。";

inline constexpr std::string_view kReturnedVersionPutBack =
    "\n作業コピーと同じ内容の返却ファイルを元の名前に戻し、読み取り専用にしました。"
    "\nファイルはリストに残っています。\n";

inline std::string ReturnedVersionPutBack(std::string_view fileName, std::string_view temporary) {
  return Compose(fileName, {kReplaceInterrupted, kReturnedVersionPutBack, temporary});
}

inline constexpr std::string_view kOldVersionPutBack =
    "\n返却前のファイルを元の名前に戻し、読み取り専用にしました。"
    "\nファイルはリストに残っています。\n";

inline std::string OldVersionPutBack(std::string_view fileName, std::string_view backup) {
  return Compose(fileName, {kReplaceInterrupted, kOldVersionPutBack, backup});
}

inline constexpr std::string_view kOldVersionRemoved =
    "\n置き換えは済んでいたため、残っていた返却前のファイルを削除しました"
    "（バックアップフォルダーに同じものがあります）。\n";

inline std::string OldVersionRemoved(std::string_view fileName, std::string_view backup) {
  return Compose(fileName, {kReplaceInterrupted, kOldVersionRemoved, backup});
}

inline constexpr std::string_view kReplaceLeftoverLeftAlone =
    "\n残っているファイルがこのファイルのものと確認できないため、そのままにしました。\n";

inline std::string ReplaceLeftoverLeftAlone(std::string_view fileName, std::string_view path) {
  return Compose(fileName, {kReplaceInterrupted, kReplaceLeftoverLeftAlone, path});
}

}  // namespace ruduvive::texts
