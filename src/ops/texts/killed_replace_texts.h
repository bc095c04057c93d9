#pragma once
// The notices of the start about a return killed while its copy was taking the shared
// file's place: the returned version put back under the file's name (the file's name,
// then the temporary it was under), the old version put back from the name it had
// during the replace, a leftover old version removed once the return had finished, and
// a leftover that could not be proved to be the file's and was left alone.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

inline constexpr Text kReplaceInterrupted =
    Msg("\n"
        "The last return was interrupted while it was replacing the file in the shared folder.");

inline constexpr Text kReturnedVersionPutBack =
    Msg("\n"
        "The returned file, the same as the work copy, has been put back under its own name and marked read-only.\n"
        "The file stays in the list.\n");

inline std::string ReturnedVersionPutBack(std::string_view fileName, std::string_view temporary) {
  return Compose(fileName, {kReplaceInterrupted, kReturnedVersionPutBack, temporary});
}

inline constexpr Text kOldVersionPutBack =
    Msg("\n"
        "The file as it was before the return has been put back under its own name and marked read-only.\n"
        "The file stays in the list.\n");

inline std::string OldVersionPutBack(std::string_view fileName, std::string_view backup) {
  return Compose(fileName, {kReplaceInterrupted, kOldVersionPutBack, backup});
}

inline constexpr Text kOldVersionRemoved =
    Msg("\n"
        "The replacement had finished, so the leftover file from before the return has been deleted (the backup folder holds the same file).\n");

inline std::string OldVersionRemoved(std::string_view fileName, std::string_view backup) {
  return Compose(fileName, {kReplaceInterrupted, kOldVersionRemoved, backup});
}

inline constexpr Text kReplaceLeftoverLeftAlone =
    Msg("\n"
        "The leftover file could not be confirmed as this file's, so it has been left as it is.\n");

inline std::string ReplaceLeftoverLeftAlone(std::string_view fileName, std::string_view path) {
  return Compose(fileName, {kReplaceInterrupted, kReplaceLeftoverLeftAlone, path});
}

}  // namespace ruduvive::texts
