/*
 * Turns a snapshot log that will not open, or a failed backup copy, into the end of the process.
 */
#include "ops/backup_step.h"

#include "ops/texts/backup_snapshot_texts.h"

namespace ruduvive {

std::string BeginBackupSnapshotOrStop(MessagePort& boxes, SnapshotKind kind,
                                      const std::string& fileName,
                                      const std::string& sourcePath) {
  Snapshot snapshot = BeginBackupSnapshot(kind, fileName, sourcePath);
  // Tested before the folder is handed out, so no copy starts in a snapshot whose log did not
  // open.
  if (!snapshot.log) boxes.FatalExit(texts::LogCannotOpen(snapshot.logPath));
  return snapshot.folder;
}

void StopForFailedBackup(MessagePort& boxes, const platform::OsStatus& failure) {
  boxes.FatalExit(failure.differs() ? texts::BackupDiffered() : texts::BackupFailed());
}

}  // namespace ruduvive
