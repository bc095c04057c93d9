#pragma once
// The backup step that the return and the discard share.

#include <string>

#include "store/backup_snapshot.h"
#include "ops/ports.h"

namespace ruduvive {

// Begins the snapshot of the current second and returns its folder (ending with a
// separator). Ends the process (FatalExit) when its log cannot be written.
std::string BeginBackupSnapshotOrStop(MessagePort& boxes, SnapshotKind kind,
                                      const std::string& fileName, const std::string& sourcePath);

// Ends the process (FatalExit) for a copy into the snapshot that failed for another
// reason than the user's stop, saying so where the copy read back differed.
void StopForFailedBackup(MessagePort& boxes, const platform::OsStatus& failure);

}  // namespace ruduvive
