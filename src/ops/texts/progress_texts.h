#pragma once
// The texts of a long copy: what the progress window and the terminal's progress line
// show, and the notices of a copy the user stopped.

#include <string>
#include <string_view>
#include <vector>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts::progress {

// What the copy is doing, before the file's name.
inline constexpr Text kTakingIn = Msg("Taking in: ");
inline constexpr Text kBackingUp = Msg("Backing up: ");
inline constexpr Text kWritingOverSource = Msg("Returning: ");
// Any copy, read back and compared with its source before it takes its place.
inline constexpr Text kComparing = Msg("Comparing: ");
inline constexpr Text kCancelButton = Msg("Stop");
inline constexpr Text kCannotCancel =
    Msg("Writing over the original file. This cannot be stopped part way.");
inline constexpr Text kPerSecond = Msg("/s");
inline constexpr Text kTimeLeft = Msg("Time left: ");
inline constexpr Text kTimeLeftUnknown = Msg("Time left: --:--");

inline constexpr Text kTakeInCancelled =
    Msg("The take-in was stopped. These files have not been taken in:");
inline constexpr Text kReturnCancelled =
    Msg("\n"
        "The backup was stopped. The file has not been returned.");
inline constexpr Text kDiscardCancelled =
    Msg("\n"
        "The backup was stopped. The file has not been erased.");

inline std::string TakeInCancelled(const std::vector<std::string>& notTakenIn) {
  std::string text(kTakeInCancelled);
  for (const std::string& name : notTakenIn) text += "\n" + name;
  return text;
}
inline std::string ReturnCancelled(std::string_view fileName) {
  return Compose(fileName, {kReturnCancelled});
}
inline std::string DiscardCancelled(std::string_view fileName) {
  return Compose(fileName, {kDiscardCancelled});
}

}  // namespace ruduvive::texts::progress
