#pragma once
// The texts of a row whose work copy is gone: the question whether to release its source
// and take the row off the list, and the refusal when the source keeps its mark.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::row_release {

inline constexpr Text kWillRelease =
    Msg("\n"
        "The source file's read-only mark will be lifted and this row taken off the list.\n"
        "Nothing edited in the work folder (KUV) remains.");
inline constexpr Text kIsThatAllRight =
    Msg("\n"
        "Is that all right?");
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, the row will not be taken off the list.");

inline std::string ConfirmRelease(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyVanished, kWillRelease, kIsThatAllRight});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged, kRefusedForSafety});
}

}  // namespace ruduvive::texts::row_release
