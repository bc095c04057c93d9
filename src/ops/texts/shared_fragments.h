#pragma once
// Fragments that several commands' messages share, written once. Each begins with a line
// feed and follows a subject (a file name or a path).

#include <string_view>

#include <string>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

// Someone may hold the file: the middle line of the take-in's and the return's refusal.
inline constexpr std::string_view kShareRightsNotFull =
    "\n共有フォルダの権限が、フルアクセスになっていないか、";
// The probe could not see other users' programs (an unprivileged desk, a file it does not
// own or a file system without leases): the question of the take-in and of the return.
inline constexpr std::string_view kCannotSeeOtherUsers =
    "\n他のユーザーのプログラムがこのファイルを開いているかどうか、ここでは確かめられません。\n";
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
// A name that Windows reads as another name (a dropped file's, or a tampered row's).
inline constexpr std::string_view kNameEndsInDotOrSpace =
    "\nファイル名の末尾がピリオドか空白です。"
    "\nWindowsはこの末尾を取り除いて読むため、別のファイルを指してしまいます。";
inline constexpr std::string_view kDeviceName =
    "\nファイル名がWindowsの予約名(CON、PRN、AUX、NUL、COM1、LPT1など)です。"
    "\nWindowsはこの名前を、ファイルではなく装置として扱います。";
// A row whose source folder is not a plain absolute folder (a tampered include file).
inline constexpr std::string_view kUnsafeSourceFolder = "\n取り込み元フォルダ名が不正です。";
// Two rows whose names the work folder takes for one work copy (a tampered include file).
inline constexpr std::string_view kListedTwice =
    "\n同じ作業ファイルを指す行がインクルードファイルに複数あります。"
    "\nどの取り込み元のファイルか判断できません。";
// The work folder holds a file that its file system takes for this row's name but that is
// listed under another spelling (a folder that folds case beyond ASCII).
inline constexpr std::string_view kWorkCopyUnderAnotherSpelling =
    "\n作業フォルダ(KUV)には、この名前のファイルが別の綴り（大文字・小文字の違いなど）で入っています。"
    "\nどの行の作業ファイルか判断できません。";
// The row's source file has been replaced by a link (or by something that is not a file):
// writing through it or changing its mark would reach another file.
inline constexpr std::string_view kSourceNotPlainFile =
    "\n取り込み元のファイルが、リンクまたは通常のファイルでないものに置き換えられています。";
// The row's source file and its work copy are one file.
inline constexpr std::string_view kSourceIsWorkCopy =
    "\n取り込み元のファイルと作業フォルダ(KUV)のファイルが同じファイルです。";
// The work copy's name holds a link or a special file, not the copy taken in (return
// and discard).
inline constexpr std::string_view kWorkCopyNotAFile =
    "\n作業フォルダ(KUV)のファイルがリンクなどで、取り込んだファイルではありません。";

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

// The refusals of a row that the return and the discard word alike: the reason, then the
// command's own `kRefusal` line ("...refuses the upload", "...refuses the delete").
template <const std::string_view& kRefusal>
struct RowRefusals {
  // A row that the commands may not use; `reason` is one of the fragments kUnsafeName,
  // kNameEndsInDotOrSpace, kDeviceName, kUnsafeSourceFolder, kListedTwice,
  // kWorkCopyUnderAnotherSpelling.
  static std::string UnsafeRow(std::string_view fileName, std::string_view reason) {
    return Compose(fileName, {reason, kRefusal});
  }
  static std::string UnsafeName(std::string_view fileName) {
    return UnsafeRow(fileName, kUnsafeName);
  }
  static std::string SourceNotPlainFile(std::string_view fileName) {
    return UnsafeRow(fileName, kSourceNotPlainFile);
  }
  static std::string SameFile(std::string_view fileName) {
    return UnsafeRow(fileName, kSourceIsWorkCopy);
  }
  static std::string WorkCopyNotAFile(std::string_view fileName) {
    return UnsafeRow(fileName, kWorkCopyNotAFile);
  }
};

}  // namespace ruduvive::texts
