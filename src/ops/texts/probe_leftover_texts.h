#pragma once
// The notice of a file put back under its own name at the start, after a probe had left
// it under a probe name: the file's name, then where it was.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::messages {

inline constexpr std::string_view kPutBackFromProbeName =
    "\n前回の処理で次の名前のままになっていたファイルを、元の名前に戻しました。\n";

inline std::string PutBackFromProbeName(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kPutBackFromProbeName, probePath});
}

}  // namespace ruduvive::messages
