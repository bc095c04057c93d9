#pragma once
// The texts of discarding a file: subject, then fragments that each begin with a line
// feed (the question's second fragment does not).

#include <string>
#include <string_view>

#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"
#include "ops/texts/holder_texts.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::discard_file {

inline constexpr std::string_view kWillErase = "\nこのインクルードしたファイルを消去します。\n";
inline constexpr std::string_view kIsThatAllRight = "よろしいですか？";
inline constexpr std::string_view kCloseItToDelete =
    "\nファイルを閉じてください。ファイルの削除を拒否します。";
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、ファイルの削除を拒否します。";

inline std::string ConfirmErase(std::string_view fileName) {
  return Compose(fileName, {kWillErase, kIsThatAllRight});
}
inline std::string WorkInUse(std::string_view fileName) {
  return Compose(fileName, {kWorkCopyIsOpen, kCloseItToDelete});
}
inline constexpr std::string_view kMarkKeptForOtherDesk =
    "\nほかのくぶridarが取り込んでいるため、読み取り専用はそのままにしました。";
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
