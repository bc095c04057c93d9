#pragma once
// The texts of the main window and the About box, exactly as the user sees them.

#include <string>
#include <string_view>

namespace ruduvive::texts {

inline constexpr std::string_view kWindowCaption = "くぶridarver2.0";
inline constexpr std::string_view kCloseButton = "閉じる";

// The list's column titles, in column order.
inline constexpr std::string_view kColumnTitles[3] = {
    "ﾌｧｲﾙ名",
    "取り込み元ﾊﾟｽ",
    "更新日時",
};

// Tooltips of the buttons, by what the button does.
inline constexpr std::string_view kTipReturn = "取り込んであるファイルを元の場所に返します";
inline constexpr std::string_view kTipDiscard = "取り込んであるファイルを消去します";
inline constexpr std::string_view kTipSourceFolder = "取り込み元のフォルダを一発で開きます";
inline constexpr std::string_view kTipBackupFolder = "間違えてファイルが揮発してしまった場合の救済フォルダ";
inline constexpr std::string_view kTipOpenWith = "アプリケーションを指定してファイルを開きます";
inline constexpr std::string_view kTipAbout = "くぶridarについて";
// The list's tooltip is its two sentences joined into one line.
inline constexpr std::string_view kTipListDrag = "このリストの中にファイルを引っ張って下さい。";
inline constexpr std::string_view kTipListOpen = "ダブルクリックでファイルが開きます(警告：上書き保存以外はしないで下さい)";
// One line, which no tooltip width may wrap.
inline std::string ListToolTip() { return std::string(kTipListDrag) + std::string(kTipListOpen); }

// The window menu's entry that opens the About box; '&' marks the access key.
inline constexpr std::string_view kAboutMenuEntry = "RUDuvive のﾊﾞｰｼﾞｮﾝ情報(&A)...";

inline constexpr std::string_view kAboutCaption = "くぶridarのﾊﾞｰｼﾞｮﾝ情報";
inline constexpr std::string_view kAboutVersion = "くぶridar Version 2.0";
inline constexpr std::string_view kAboutCredit = "(C) the ruduvive developers";
inline constexpr std::string_view kAboutLicence = "MIT License";
inline constexpr std::string_view kAboutOk = "OK";

// A start with files to take in found the user's desk running but could not hand them
// over; the system's reason on a line of its own.
inline constexpr std::string_view kDeskNotReached =
    "起動中のくぶridarにファイルを渡せませんでした。";
inline constexpr std::string_view kDropOntoTheList =
    "\nファイルはくぶridarのリストに引っ張って取り込んでください。";
inline std::string DeskNotReached(std::string_view reason) {
  std::string text(kDeskNotReached);
  text += "\n";
  text += reason;
  text += kDropOntoTheList;
  return text;
}

}  // namespace ruduvive::texts
