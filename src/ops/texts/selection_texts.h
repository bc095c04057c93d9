#pragma once

#include <string_view>

#include "ops/texts/text.h"

namespace ruduvive::texts {

// The SelectionNotice: nothing is selected in the list.
inline constexpr Text kNothingSelected = Msg("Nothing is selected in the list.");

}  // namespace ruduvive::texts
