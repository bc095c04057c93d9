#pragma once
// The texts of the opening commands.

#include <string>
#include <string_view>

#include "ui/messages/compose.h"

namespace ruduvive::messages::open_commands {

inline constexpr std::string_view kFolderWontOpen = "\nフォルダが開けません";
inline constexpr std::string_view kStructureChanged1 =
    "\n取り込み先のディレクトリ構造が変わってしまっているようです。";
inline constexpr std::string_view kStructureChanged2 =
    "\n気の毒ですが、地道にディレクトリ構造が変わってしまった理由を";
inline constexpr std::string_view kStructureChanged3 = "\n探していくしか方法はありません";
inline constexpr std::string_view kStructureChanged4 =
    "\nプログラムの継続は非常に危険ですので。強制終了します";
inline constexpr std::string_view kFileWontOpen = "\nファイルが開けません";
inline constexpr std::string_view kBackupFolderWontOpen =
    "バックアップフォルダが開けません。致命的な状況で、このまま続行不可能ですので強制終了します。";

// A row whose name would lead out of the work folder.
inline constexpr std::string_view kUnsafeName = "\nファイル名が不正です。";

// 1: the source folder does not open (fatal).
inline std::string SourceFolderWontOpen(std::string_view sourceFolder) {
  return Compose(sourceFolder, {kFolderWontOpen, kStructureChanged1, kStructureChanged2,
                                kStructureChanged3, kStructureChanged4});
}
// 2: the work copy does not open.
inline std::string WorkCopyWontOpen(std::string_view workCopyPath) {
  return Compose(workCopyPath, {kFileWontOpen});
}
// 3: the Open With chooser does not start.
inline std::string ChooserWontStart(std::string_view fileName) {
  return Compose(fileName, {kFileWontOpen});
}
// 4: the backup folder does not open (fatal).
inline std::string BackupFolderWontOpen() { return std::string(kBackupFolderWontOpen); }

inline std::string UnsafeName(std::string_view fileName) {
  return Compose(fileName, {kUnsafeName, kFileWontOpen});
}

}  // namespace ruduvive::messages::open_commands
