#pragma once
// Fragments that several commands' messages share, written once. Each begins with a line
// feed and follows a subject (a file name or a path).

#include <string_view>

#include <string>

#include "ops/texts/compose.h"

namespace ruduvive::messages {

// Someone may hold the file: the middle line of the take-in's and the return's refusal.
inline constexpr std::string_view kShareRightsNotFull =
    "\n共有フォルダの権限が、フルアクセスになっていないか、";
// The work copy is open in another program (return and discard).
inline constexpr std::string_view kWorkCopyIsOpen = "\nくぶridarで取り込んだファイルが開かれています。";
// The work copy is not in the work folder (return, and a row without its work copy).
inline constexpr std::string_view kWorkCopyVanished =
    "\nくぶridarで取り込んだファイルが見つかりません。";
// A probe renamed the file away and could not rename it back: where it is now follows
// on a line of its own.
inline constexpr std::string_view kNotRenamedBack =
    "\nファイル名を元に戻せませんでした。ファイルは現在、次の名前になっています。\n";
// The read-only mark could not be changed (take-in and discard).
inline constexpr std::string_view kAttributesNotChanged = "\nファイルの属性を変更できませんでした。";
// A row whose name would lead out of the work folder.
inline constexpr std::string_view kUnsafeName = "\nファイル名が不正です。";
// The row's source file and its work copy are one file.
inline constexpr std::string_view kSourceIsWorkCopy =
    "\n取り込み元のファイルと作業フォルダ(KUV)のファイルが同じファイルです。";

// The four lines after "cannot transfer" / "folder does not open" when the place a file
// came from has gone (a return's and the source folder's fatal stop): the folder
// structure seems to have changed, only a patient search can tell why, and going on is
// too dangerous.
inline constexpr std::string_view kStructureChanged =
    "\n取り込み先のディレクトリ構造が変わってしまっているようです。"
    "\n気の毒ですが、地道にディレクトリ構造が変わってしまった理由を"
    "\n探していくしか方法はありません"
    "\nプログラムの継続は非常に危険ですので。強制終了します";

// The file named `fileName` is left under `probePath` (every command that probes).
inline std::string LeftUnderProbeName(std::string_view fileName, std::string_view probePath) {
  return Compose(fileName, {kNotRenamedBack, probePath});
}

}  // namespace ruduvive::messages
