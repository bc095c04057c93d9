#pragma once
// The fatal stops around a backup snapshot: its log cannot be written, or the copy into
// it fails. (The log's own lines belong to the snapshot's file format, in the store.)

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts {

// FatalExit when the log cannot be written; subject: the log's path.
inline constexpr Text kLogCannotOpen =
    Msg("\n"
        "The file could not be opened. This is a fatal error.");
inline constexpr Text kProgramEnds =
    Msg("\n"
        "The program is closing. Please report the details to its developers.");
inline std::string LogCannotOpen(std::string_view logPath) {
  return Compose(logPath, {kLogCannotOpen, kProgramEnds});
}

// FatalExit of a return or a discard when the copy into the snapshot fails; no subject.
inline constexpr Text kBackupFailed = Msg("Backing up the file failed. This is a fatal error.");
inline std::string BackupFailed() { return Compose(kBackupFailed, {kProgramEnds}); }
// The same stop when the copy was written but read back other than its source: the
// disk stored something else, so the snapshot is no backup.
inline constexpr Text kBackupDiffered =
    Msg("\n"
        "The backup, read back, does not match the original file.");
inline std::string BackupDiffered() {
  return Compose(kBackupFailed, {kBackupDiffered, kProgramEnds});
}

}  // namespace ruduvive::texts
