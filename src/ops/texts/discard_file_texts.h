#pragma once
// The texts of discarding a file: subject, then fragments that each begin with a line
// feed (the question's second fragment does not).

#include <string>
#include <string_view>

#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"
#include "ops/texts/holder_texts.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::discard_file {

inline constexpr Text kWillErase =
    Msg("\n"
        "The file you took in will be erased.\n");
inline constexpr Text kIsThatAllRight = Msg("Is that all right?");
inline constexpr Text kCloseItToDelete =
    Msg("\n"
        "Please close the file. It will not be deleted.");
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, the file will not be deleted.");

inline std::string ConfirmErase(std::string_view fileName) {
  return Compose(fileName, {kWillErase, kIsThatAllRight});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyIsOpen, kCloseItToDelete});
}
inline constexpr Text kMarkKeptForOtherDesk =
    Msg("\nAnother RUDuvive has taken it in, so it stays read-only.");
// Discarded, but the source is now another desk's: its mark and record stay.
inline std::string MarkKeptForOtherDesk(std::string_view fileName, const std::string& holderLines) {
  return Compose(fileName, {kMarkKeptForOtherDesk, holder::kTakenByDesk, holderLines});
}
inline std::string MarkFailed(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged, kRefusedForSafety});
}
using texts::BackupFailed;
// Worded as the return's, ending in this command's own kRefusedForSafety.
using Refusals = RowRefusals<kRefusedForSafety>;
inline constexpr auto& UnsafeRow = Refusals::UnsafeRow;
inline constexpr auto& UnsafeName = Refusals::UnsafeName;
inline constexpr auto& SourceNotPlainFile = Refusals::SourceNotPlainFile;
inline constexpr auto& SameFile = Refusals::SameFile;
inline constexpr auto& WorkCopyNotAFile = Refusals::WorkCopyNotAFile;

}  // namespace ruduvive::texts::discard_file
