#pragma once
// The refusal of a dropped location that is not a file of this machine and has no local
// path (a file manager's smb:// or sftp:// location that the desktop has not made
// reachable as a folder). The subject is the location as the user reads it.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts::dropped_location {

inline constexpr Text kNoLocalPath =
    Msg("\n"
        "This location cannot be opened through a local path, so it is not taken in.");

inline std::string NoLocalPath(std::string_view location) {
  return Compose(location, {kNoLocalPath});
}

}  // namespace ruduvive::texts::dropped_location
