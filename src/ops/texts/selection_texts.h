#pragma once

#include <string_view>

namespace ruduvive::texts {

// The SelectionNotice: nothing is selected in the list.
inline constexpr std::string_view kNothingSelected = "リストは何も選択されてません。";

}  // namespace ruduvive::texts
