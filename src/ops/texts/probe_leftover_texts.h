#pragma once
// The notices of the start about what a killed command left: a file put back under its
// own name after a probe had left it under a probe name (the file's name, then where it
// was), a file under a probe name that was left alone because it could not be proved to
// be the row's, an empty placeholder of the desk's own removed, and a take-in that had
// not marked its source yet (finished, or left for the user to decide).

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

inline constexpr Text kPutBackFromProbeName =
    Msg("\n"
        "A file that the last command left under the following name has been put back under its own name.\n");

inline std::string PutBackFromProbeName(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kPutBackFromProbeName, probePath});
}

inline constexpr Text kProbeNameLeftAlone =
    Msg("\n"
        "The last command left a file under the following name, but it could not be confirmed as this file's, so it has been left as it is.\n");

inline std::string ProbeNameLeftAlone(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kProbeNameLeftAlone, probePath});
}

inline constexpr Text kPlaceholderRemoved =
    Msg("\n"
        "A temporary file of RUDuvive's left by the last command has been deleted.\n");

inline std::string PlaceholderRemoved(std::string_view fileName, std::string_view path) {
  return Compose(fileName, {kPlaceholderRemoved, path});
}

inline constexpr Text kTakeInFinished =
    Msg("\n"
        "The last take-in was interrupted before it made the file read-only.\n"
        "The file is as it was when taken in and nobody has it open, so it has been made read-only and the take-in completed.");

inline std::string TakeInFinished(std::string_view fileName) {
  return Compose(fileName, {kTakeInFinished});
}

inline constexpr Text kListedButNotMarked =
    Msg("\n"
        "This file is in the list, but its source file is not read-only.\n"
        "The last take-in was interrupted, or the file has been changed or opened since it was taken in.\n"
        "Please decide whether to return or discard it.");

inline std::string ListedButNotMarked(std::string_view fileName) {
  return Compose(fileName, {kListedButNotMarked});
}

}  // namespace ruduvive::texts
