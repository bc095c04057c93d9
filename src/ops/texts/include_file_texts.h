#pragma once
// The texts of saving and loading the include file.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

// The fatal stop when the include file cannot be opened for reading or writing; then
// the file's path and the system's reason, each on a line of its own.
inline constexpr std::string_view kIncludeFileCannotOpen =
    "インクルードファイルが開きません。\n危険ですので強制終了します。";
inline std::string IncludeFileCannotOpen(std::string_view includePath, std::string_view reason) {
  std::string pathLine = "\n";
  pathLine += includePath;
  std::string reasonLine = "\n";
  reasonLine += reason;
  return Compose(kIncludeFileCannotOpen, {pathLine, reasonLine});
}

// The fatal stop when a link, a FIFO or the like stands in the include file's place;
// subject: the include file's path.
inline constexpr std::string_view kIncludeFileNotAFile =
    "\nインクルードファイルが通常のファイルではありません（リンクやパイプなど）。";
inline constexpr std::string_view kDangerousForcedEnd = "\n危険ですので強制終了します。";
inline std::string IncludeFileNotAFile(std::string_view includePath) {
  return Compose(includePath, {kIncludeFileNotAFile, kDangerousForcedEnd});
}

// A save that failed after the file was opened (a full disk, for example). The file on
// disk keeps the list as last saved and the list on screen is kept, so the user is told
// both, with the operating system's reason.
inline constexpr std::string_view kIncludeFileNotWritten =
    "\nインクルードファイルに書き込めませんでした。";
inline constexpr std::string_view kIncludeFileKeptAsBefore =
    "\nファイルは前回保存した内容のままです。リストの表示はそのまま残ります。";
// Said instead of kIncludeFileKeptAsBefore when the file had to be rewritten in place
// (its folder allows no temporary beside it) and that failed half way.
inline constexpr std::string_view kIncludeFileMayBeIncomplete =
    "\nインクルードファイルの内容が不完全な可能性があります。リストの表示はそのまま残ります。";
// What the file on disk holds, said alone where the rows on screen do not stay as they
// are (a take-in drops the row it could not save; a desk that ends keeps nothing).
inline constexpr std::string_view kIncludeFileOnDiskAsBefore =
    "\nファイルは前回保存した内容のままです。";
inline constexpr std::string_view kIncludeFileOnDiskMayBeIncomplete =
    "\nインクルードファイルの内容が不完全な可能性があります。";
// The end of a desk whose last change of the list could not be saved: the file still
// holds rows that the list on screen no longer has (files already returned or discarded,
// or taken back); returning or discarding them after the next start takes them out.
inline constexpr std::string_view kIncludeFileRowsLeftAtEnd =
    "\nインクルードファイルには、画面のリストにない行が残っています。"
    "\n次回の起動後、その行を返却または破棄して、リストから外してください。";

// A text that the stored encoding cannot hold (a name outside code page 932).
inline constexpr std::string_view kIncludeFileUnencodable =
    "ファイルに保存できない文字が含まれています。";

// A command that would have to save finds the include file read-only (or not a file):
// it stops before it touches anything.
inline constexpr std::string_view kIncludeFileRefusesSaving =
    "\nインクルードファイルに書き込めません（読み取り専用です）。"
    "\n変更を記録できないので、何もせずに中止します。";
inline std::string IncludeFileRefusesSaving(std::string_view shownPath) {
  return Compose(shownPath, {kIncludeFileRefusesSaving});
}

// Subject: the include file's path; then the fragments, the reason on a line of its own,
// and what the file on disk now holds.
inline std::string IncludeFileWriteFailed(
    std::string_view path, std::string_view reason,
    std::string_view whatIsOnDisk = kIncludeFileKeptAsBefore) {
  std::string line = "\n";
  line += reason;
  return Compose(path, {kIncludeFileNotWritten, line, whatIsOnDisk});
}

}  // namespace ruduvive::texts
