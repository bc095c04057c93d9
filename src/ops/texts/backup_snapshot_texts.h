#pragma once
// The fatal stops around a backup snapshot: its log cannot be written, or the copy into
// it fails. (The log's own lines belong to the snapshot's file format, in the store.)

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::texts {

// FatalExit when the log cannot be written; subject: the log's path.
inline constexpr std::string_view kLogCannotOpen =
    "\nファイルが開けませんでした。致命的なエラーです。";
inline constexpr std::string_view kProgramEnds =
    "\nプログラムを終了します。詳しくは作者にご報告ください。";
inline std::string LogCannotOpen(std::string_view logPath) {
  return Compose(logPath, {kLogCannotOpen, kProgramEnds});
}

// FatalExit of a return or a discard when the copy into the snapshot fails; no subject.
inline constexpr std::string_view kBackupFailed =
    "ファイルのバックアップに失敗しました。致命的なエラーです。";
inline std::string BackupFailed() { return Compose(kBackupFailed, {kProgramEnds}); }
// The same stop when the copy was written but read back other than its source: the
// disk stored something else, so the snapshot is no backup.
inline constexpr std::string_view kBackupDiffered =
    "\nバックアップしたファイルを読み返したところ、元のファイルと内容が一致しませんでした。";
inline std::string BackupDiffered() {
  return Compose(kBackupFailed, {kBackupDiffered, kProgramEnds});
}

}  // namespace ruduvive::texts
