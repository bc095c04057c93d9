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

// What screen readers call each control; the tooltips above serve as the descriptions.
// A picture button is pressed with Alt and its access key from anywhere in the window.
struct ControlName {
  std::string_view name;
  char accessKey;  // an upper-case letter; 0 for none
};
inline constexpr ControlName kReturnName = {"元の場所に返す", 'R'};
inline constexpr ControlName kDiscardName = {"消去", 'D'};
inline constexpr ControlName kSourceFolderName = {"取り込み元のフォルダを開く", 'F'};
inline constexpr ControlName kBackupFolderName = {"バックアップフォルダを開く", 'B'};
inline constexpr ControlName kOpenWithName = {"アプリケーションを指定して開く", 'W'};
inline constexpr ControlName kAboutName = {"バージョン情報", 'A'};
inline constexpr std::string_view kListName = "取り込んだファイル";
inline constexpr std::string_view kClockName = "現在の日時";

// "元の場所に返す(&R)": the name with its access key after it, as the system writes
// Japanese labels; '&' marks the key.
inline std::string WithAccessKey(const ControlName& control) {
  std::string text(control.name);
  if (control.accessKey == 0) return text;
  text += "(&";
  text += control.accessKey;
  text += ")";
  return text;
}

// A button's tooltip with the keys that press it: "…返します (Alt+R)".
inline std::string TipWithAccessKey(std::string_view tip, const ControlName& control) {
  std::string text(tip);
  if (control.accessKey == 0) return text;
  text += " (Alt+";
  text += control.accessKey;
  text += ")";
  return text;
}

// The row's context menu, in its order: the entries that open something, those that
// change the row, the restore entry (restore_texts.h), then the About entry. An entry
// that asks for more before it acts ends in "...".
inline constexpr ControlName kOpenEntry = {"開く", 'O'};
inline std::string OpenWithEntry() { return WithAccessKey(kOpenWithName) + "..."; }
// The keys shown beside the entries that have the usual ones: the list takes them while
// it has the focus (Enter stays the close button's).
inline constexpr std::string_view kOpenShortcut = "Ctrl+O";
inline constexpr std::string_view kDiscardShortcut = "Del";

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
