#pragma once
// Backup snapshots: KUV/BACKUP/<14-digit local time stamp>/ with BackupLog.txt (five
// lines) and one copied file. Never read back, never pruned.

#include <cstdint>
#include <string>

#include "store/file_tool.h"
#include "ops/ports.h"

namespace ruduvive {

enum class SnapshotKind { BeforeReturn, BeforeDiscard };

// Makes the snapshot folder of the current second (an existing one is reused) and writes
// its log from the same clock reading; returns the folder's path, ending with a
// separator. Ends the process (FatalExit) when the log cannot be written.
std::string BeginBackupSnapshot(SnapshotKind kind, const std::string& fileName,
                                const std::string& sourcePath, MessagePort& boxes);

// The same for the clock reading `now` (seconds since the epoch), so that callers and
// tests can fix the second.
std::string BeginBackupSnapshotAt(std::int64_t now, SnapshotKind kind,
                                  const std::string& fileName,
                                  const std::string& sourcePath, MessagePort& boxes);

// Copies `fileToCopy` into the snapshot as snapshotFolder + fileName, replacing a file of
// that name; the result of CopyWithStatus.
int CopyIntoSnapshot(CFileTool& tool, const std::string& snapshotFolder,
                     const std::string& fileName, const std::string& fileToCopy);

}  // namespace ruduvive
