#pragma once
// The notices of the start about what a killed command left: a file put back under its
// own name after a probe had left it under a probe name (the file's name, then where it
// was), a file under a probe name that was left alone because it could not be proved to
// be the row's, an empty placeholder of the desk's own removed, and a take-in that had
// not marked its source yet (finished, or left for the user to decide).

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

inline constexpr std::string_view kPutBackFromProbeName =
    "\n前回の処理で次の名前のままになっていたファイルを、元の名前に戻しました。\n";

inline std::string PutBackFromProbeName(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kPutBackFromProbeName, probePath});
}

inline constexpr std::string_view kProbeNameLeftAlone =
    "\n前回の処理で次の名前のまま残ったファイルがありますが、このファイルのものと確認できないため、"
    "そのままにしました。\n";

inline std::string ProbeNameLeftAlone(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kProbeNameLeftAlone, probePath});
}

inline constexpr std::string_view kPlaceholderRemoved =
    "\n前回の処理で残った、くぶridarの仮ファイルを削除しました。\n";

inline std::string PlaceholderRemoved(std::string_view fileName, std::string_view path) {
  return Compose(fileName, {kPlaceholderRemoved, path});
}

inline constexpr std::string_view kTakeInFinished =
    "\n前回の取り込みが、ファイルを読み取り専用にする前に中断されていました。"
    "\nファイルは取り込んだときのままで、誰も開いていないため、読み取り専用にして取り込みを完了しました。";

inline std::string TakeInFinished(std::string_view fileName) {
  return Compose(fileName, {kTakeInFinished});
}

inline constexpr std::string_view kListedButNotMarked =
    "\nこのファイルはリストにありますが、取り込み元のファイルが読み取り専用になっていません。"
    "\n前回の取り込みが途中で中断されたか、取り込んだ後にファイルが変わったか、開かれています。"
    "\n戻すか破棄するかを決めてください。";

inline std::string ListedButNotMarked(std::string_view fileName) {
  return Compose(fileName, {kListedButNotMarked});
}

}  // namespace ruduvive::texts
