#pragma once
// Backup snapshots: KUV/BACKUP/<14-digit local time stamp>/ with BackupLog.txt (five
// lines) and one copied file. Written by the return and the discard; read back only when
// the user asks to see, restore or prune them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A snapshot folder as read back. Anyone who can write the backup folder may have changed
// it, so it is used only when it is plainly what the desk wrote: a folder of its own (no
// link), a log of the five lines of one kind, a name that stays inside the folder, and
// the copy under that name as a plain file.
enum class SnapshotFault {
  kNone,
  kNotAFolder,      // a link or a file under the snapshot's name
  kLogUnreadable,   // missing, a link, or not a plain file
  kLogGarbled,      // not the five lines of either kind
  kUnsafeName,      // the log's file name or source path would lead out of the folder
  kCopyMissing,     // no plain file under the log's file name
};

struct SnapshotRecord {
  std::string name;    // the folder's own name: the stamp, "_002" ... after a second's first
  std::string folder;  // BackupFolder() + name + separator
  SnapshotFault fault = SnapshotFault::kNone;
  // From the log, as far as it could be read; all of it when usable().
  SnapshotKind kind = SnapshotKind::BeforeReturn;
  std::string time;        // line 1's value, "%04d/%02d/%02d %02d:%02d:%02d"
  std::string fileName;    // line 2
  std::string sourcePath;  // line 3: the source file, for both kinds
  // The copy's size; and whether the folder holds nothing but the log and the copy.
  std::uint64_t size = 0;
  bool onlyLogAndCopy = false;

  bool usable() const { return fault == SnapshotFault::kNone; }
  std::string CopyPath() const { return folder + fileName; }
  // The stamp of the second the snapshot was taken, from its name.
  std::string Stamp() const { return name.substr(0, 14); }
};

// Whether `name` has the form of a snapshot folder's name: 14 digits, then nothing or
// "_" and three digits.
bool IsSnapshotName(const std::string& name);

// Every folder of the backup folder with a snapshot's name, newest first (the names sort
// in time order); nothing when the backup folder cannot be listed.
std::vector<SnapshotRecord> ListSnapshots();

// The newest snapshot alone, its log the only one read; nullopt when there is none.
std::optional<SnapshotRecord> NewestSnapshot();

// The snapshot of that name; nullopt when the name is not a snapshot's or nothing has it.
std::optional<SnapshotRecord> ReadSnapshot(const std::string& name);

// Removes a usable snapshot that holds nothing but its log and its copy: the log first,
// then the copy and the folder, so that a failure or a kill part-way leaves a folder
// without a log, which is listed as unusable and never restored.
platform::OsStatus RemoveSnapshot(const SnapshotRecord& snapshot);  // read again first

}  // namespace ruduvive
