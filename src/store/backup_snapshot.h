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

// The first snapshot folder of the second `now` (seconds since the epoch), in local
// time: BackupFolder() + stamp + separator.
std::string SnapshotFolderAt(std::int64_t now);

struct Snapshot {
  std::string folder;      // ends with a separator
  std::string logPath;     // folder + "BackupLog.txt"
  platform::OsStatus log;  // how writing the log ended
};

// Makes a new snapshot folder for the current second and writes its log, created
// exclusively, from the same clock reading. The folder is the stamp's own, or, where an
// earlier snapshot of the second has it, the stamp with "_002", "_003" ... appended:
// every snapshot gets a folder that no other one used, and the names sort in time order. A failed log means the snapshot cannot be
// trusted: the callers stop the program then.
Snapshot BeginBackupSnapshot(SnapshotKind kind, const std::string& fileName,
                             const std::string& sourcePath);

// The same for the clock reading `now`, so that callers and tests can fix the second.
Snapshot BeginBackupSnapshotAt(std::int64_t now, SnapshotKind kind, const std::string& fileName,
                               const std::string& sourcePath);

// Copies `fileToCopy` into the snapshot as snapshotFolder + fileName and flushes the copy
// to disk; ok only when both succeeded. The copy carries the real name only once whole
// (platform::CopyFileWithStatus).
platform::OsStatus CopyIntoSnapshot(CFileTool& tool, const std::string& snapshotFolder,
                                    const std::string& fileName, const std::string& fileToCopy);

}  // namespace ruduvive
