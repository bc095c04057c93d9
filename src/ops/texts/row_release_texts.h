#pragma once
// The texts of a row whose work copy is gone: the question whether to release its source
// and take the row off the list, and the refusal when the source keeps its mark.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::row_release {

inline constexpr std::string_view kWillRelease =
    "\n取り込み元のファイルの読み取り専用を解除して、この行をリストから外します。"
    "\n作業フォルダ(KUV)で編集した内容は残っていません。";
inline constexpr std::string_view kIsThatAllRight = "\nよろしいですか？";
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、行をリストから外すことを拒否します。";

inline std::string ConfirmRelease(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyVanished, kWillRelease, kIsThatAllRight});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged, kRefusedForSafety});
}

}  // namespace ruduvive::texts::row_release
