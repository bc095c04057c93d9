#pragma once
// The texts of the team view, the window's second list: what colleagues hold in the
// folders the user works with, and the files the window waits for until they come free.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts::team {

inline constexpr std::string_view kListName = "チームが使っているファイル";
inline constexpr std::string_view kListTip =
    "取り込み元のフォルダで、ほかの人が取り込んだり開いたりしているファイルです。"
    "右クリックでフォルダを加えたり外したりできます。";
inline constexpr std::string_view kStatusName = "チームの知らせ";

// The view's column titles, in column order.
inline constexpr int kColumnCount = 7;
inline constexpr std::string_view kColumnTitles[kColumnCount] = {
    "ﾌｧｲﾙ名", "使っている人", "コンピュータ", "日時", "使い方", "状態", "フォルダ",
};

// How the file is held, and the marks of the state column.
inline constexpr std::string_view kByDesk = "くぶridarで取り込み";
inline constexpr std::string_view kByOfficeProgram = "オフィスソフトで開いている";
inline constexpr std::string_view kReadOnlyWithoutRecord = "読み取り専用(記録なし)";
inline constexpr std::string_view kOwnHold = "自分";
inline constexpr std::string_view kWaitedFor = "空くのを待っています";
inline constexpr std::string_view kSomebody = "誰か";

// The holder as the view names it: the name with the login after it, or the login.
inline std::string HolderName(std::string_view name, std::string_view login) {
  if (name.empty()) return std::string(login.empty() ? kSomebody : login);
  if (login.empty()) return std::string(name);
  return Compose(name, {"（", login, "）"});
}

// The view's context menu.
inline constexpr std::string_view kAddFolderEntry = "フォルダを加える...";
inline constexpr std::string_view kRemoveFolderEntry = "フォルダを外す";
inline constexpr std::string_view kCancelWaitEntry = "空くのを待つのをやめる";
inline constexpr std::string_view kChooseFolderCaption = "チームのファイルを見るフォルダ";

// After a take-in refused because somebody else holds the file.
inline constexpr std::string_view kAskWait =
    "\nこのファイルが空いたら、すぐに取り込みますか？"
    "\n(待っている間もくぶridarは使えます。やめるときはチームのリストから選んでください。)";
inline std::string AskWait(std::string_view fileName) { return Compose(fileName, {kAskWait}); }

// What the window says of a wait: the desktop's notice and the status line.
inline constexpr std::string_view kTakenInWhenFree = "\nが空いたので、取り込みました。";
inline std::string TakenInWhenFree(std::string_view fileName) {
  return Compose(fileName, {kTakenInWhenFree});
}
inline std::string TakenInWhenFreeLine(std::string_view fileName) {
  return Compose(fileName, {" が空いたので、取り込みました。"});
}
inline std::string WaitingLine(std::string_view fileName) {
  return Compose(fileName, {" が空くのを待っています。"});
}
// Another desk waited too and took the file first: this one waits on.
inline std::string LostLine(std::string_view fileName, std::string_view winner) {
  return Compose(fileName, {" は ", winner, " が先に取り込みました。空くのを待ち続けます。"});
}
inline std::string NotTakenInLine(std::string_view fileName) {
  return Compose(fileName, {" は空きましたが、取り込めませんでした。待つのをやめます。"});
}
inline std::string StoppedWaitingLine(std::string_view fileName) {
  return Compose(fileName, {" を待つのをやめました。"});
}

// The desk's own lists beside the include file could not be written.
inline constexpr std::string_view kWaitNotRemembered =
    "\n待っていることを覚えておけませんでした。くぶridarを閉じると、待つのをやめます。";
inline std::string WaitNotRemembered(std::string_view file) {
  return Compose(file, {kWaitNotRemembered});
}
inline constexpr std::string_view kFoldersNotRemembered =
    "\nチームのフォルダを覚えておけませんでした。くぶridarを閉じると、元に戻ります。";
inline std::string FoldersNotRemembered(std::string_view file) {
  return Compose(file, {kFoldersNotRemembered});
}

}  // namespace ruduvive::texts::team
