#pragma once
// The texts of a backup snapshot: the labels and fixed lines of its log, and the fatal
// stop when the log cannot be written.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::messages {

// Labels of log lines 1 to 3; each is followed by " - " and its value.
inline constexpr std::string_view kLogBackupTimeLabel = "バックアップ日時";
inline constexpr std::string_view kLogFileNameLabel = "ファイル名";
inline constexpr std::string_view kLogBackupPathLabel = "バックアップパス名";
inline constexpr std::string_view kLogLabelSeparator = " - ";

// Log lines 4 and 5 of a snapshot made before a return.
inline constexpr std::string_view kLogBeforeReturnLine4 =
    "インクルードしたファイルでターゲットフォルダのファイルを上書きする前に、";
inline constexpr std::string_view kLogBeforeReturnLine5 = "ターゲットファイルをバックアップした";
// Log lines 4 and 5 of a snapshot made before a discard.
inline constexpr std::string_view kLogBeforeDiscardLine4 = "インクルードしたファイルを削除する前に";
inline constexpr std::string_view kLogBeforeDiscardLine5 = "インクルードをバックアップした";

// FatalExit when the log cannot be written; subject: the log's path.
inline constexpr std::string_view kLogCannotOpen =
    "\nファイルが開けませんでした。致命的なエラーです。";
inline constexpr std::string_view kProgramEnds =
    "\nプログラムを終了します。詳しくは作者にご報告ください。";

// FatalExit of a return or a discard when the copy into the snapshot fails; no subject.
inline constexpr std::string_view kBackupFailed =
    "ファイルのバックアップに失敗しました。致命的なエラーです。";
inline std::string BackupFailed() { return Compose(kBackupFailed, {kProgramEnds}); }

}  // namespace ruduvive::messages
