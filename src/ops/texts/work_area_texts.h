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

// A desk started from the menu keeps working in the home folder, whose working area has
// rows; said once. Subject: the home folder.
inline constexpr std::string_view kHomeAreaKept =
    "\nこのフォルダの作業エリアにはインクルードしたファイルがあるため、"
    "\nメニューから起動したときも、引き続きこのフォルダで作業します。"
    "\n（このお知らせは一度だけ表示されます）";
inline std::string HomeAreaKept(std::string_view homeFolder) {
  return Compose(homeFolder, {kHomeAreaKept});
}

// The folder of a desk started from the menu can be neither made nor entered: the fatal
// stop. Subject: the folder; then the system's reason on a line of its own.
inline constexpr std::string_view kMenuFolderUnusable = "\n作業するフォルダを作成できないか、開けません。";
inline constexpr std::string_view kNoFolderToWorkIn =
    "\nくぶridarは作業するフォルダがないため、終了します。";
// The reason where the system names no home folder (HOME is not set).
inline constexpr std::string_view kNoHomeFolder = "ホームフォルダが設定されていません（HOME）。";

inline std::string MenuFolderUnusable(std::string_view folder, std::string_view reason) {
  std::string line = "\n";
  line += reason;
  return Compose(folder, {kMenuFolderUnusable, line, kNoFolderToWorkIn});
}

}  // namespace ruduvive::texts
