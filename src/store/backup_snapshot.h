#pragma once
// Backup snapshots: KUV/BACKUP/<14-digit local time stamp>/ with BackupLog.txt (five
// lines) and one copied file. Never read back, never pruned.

#include <cstdint>
#include <string>

#include "store/file_tool.h"

namespace ruduvive {

// The log's name inside every snapshot folder.
inline constexpr char kBackupLogName[] = "BackupLog.txt";

enum class SnapshotKind { BeforeReturn, BeforeDiscard };

// The snapshot folder of the second `now` (seconds since the epoch), in local time:
// BackupFolder() + stamp + separator.
std::string SnapshotFolderAt(std::int64_t now);

struct Snapshot {
  std::string folder;   // ends with a separator
  std::string logPath;  // folder + "BackupLog.txt"
  OsStatus log;         // how writing the log ended
};

// Makes the snapshot folder of the current second (an existing one is reused) and
// writes its log from the same clock reading. A failed log means the snapshot cannot be
// trusted: the callers stop the program then.
Snapshot BeginBackupSnapshot(SnapshotKind kind, const std::string& fileName,
                             const std::string& sourcePath);

// The same for the clock reading `now`, so that callers and tests can fix the second.
Snapshot BeginBackupSnapshotAt(std::int64_t now, SnapshotKind kind, const std::string& fileName,
                               const std::string& sourcePath);

// Copies `fileToCopy` into the snapshot as snapshotFolder + fileName, replacing a file of
// that name, and flushes the copy to disk; ok only when both succeeded.
OsStatus CopyIntoSnapshot(CFileTool& tool, const std::string& snapshotFolder,
                          const std::string& fileName, const std::string& fileToCopy);

}  // namespace ruduvive
