#pragma once
// The notices of the working area: the location as the desk shows it (a folder without
// its trailing separator, in the platform's own separator) followed by what was done.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

inline constexpr std::string_view kFolderCreated = "フォルダが見つからないので作成しました。";
inline constexpr std::string_view kFileCreated = "ファイルが見つからないので作成しました。";

// "./KUV" + kFolderCreated, for example.
inline std::string FolderCreatedNotice(std::string_view shownFolder) {
  return Compose(shownFolder, {kFolderCreated});
}

inline std::string FileCreatedNotice(std::string_view shownFile) {
  return Compose(shownFile, {kFileCreated});
}

// The working area could not be locked (for a reason other than another desk holding it):
// the folder, the reason on a line of its own, and why the desk does not run unguarded.
inline constexpr std::string_view kAreaNotLocked = "\n作業フォルダをロックできませんでした。";
inline constexpr std::string_view kAreaUnguardedIsDangerous =
    "\n別のくぶridarが同じフォルダを同時に使うとインクルードファイルを上書きし合うため、"
    "\n終了します。";

inline std::string AreaLockFailed(std::string_view shownFolder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(shownFolder, {kAreaNotLocked, line, kAreaUnguardedIsDangerous});
}

// The folder the desk was started in cannot be had: the fatal stop, as the desk works
// nowhere else. Subject: the folder as the system names it.
inline constexpr std::string_view kStartFolderUnusable = "\n起動したフォルダを開けません。";
inline constexpr std::string_view kPutInSystemFolder =
    "\n起動したフォルダをシステムが開けなかったため（パスが260文字を超える場合など）、"
    "\n代わりにこのフォルダで起動されました。";
inline constexpr std::string_view kWorksOnlyInStartFolder =
    "\nくぶridarは起動したフォルダでしか作業しないため、終了します。";

inline std::string StartFolderUnusable(std::string_view shownFolder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(shownFolder, {kStartFolderUnusable, line, kWorksOnlyInStartFolder});
}

inline std::string StartedInSystemFolder(std::string_view shownFolder) {
  return Compose(shownFolder, {kPutInSystemFolder, kWorksOnlyInStartFolder});
}

}  // namespace ruduvive::texts
