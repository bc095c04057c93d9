#pragma once
// The snapshots of one file, and how the restore dialog and the prune show them.

#include <cstdint>
#include <string>
#include <vector>

#include "ops/ports.h"
#include "store/backup_snapshot.h"

namespace ruduvive {

// The snapshots whose log names `sourcePath` on its third line, newest first: the usable
// ones, and those unusable for a fault found after the log was read (so that the user
// sees them listed as such).
std::vector<SnapshotRecord> SnapshotsOf(const std::string& sourcePath);

// Each snapshot's columns for the dialog.
std::vector<SnapshotChoice> ChoicesOf(const std::vector<SnapshotRecord>& snapshots);

// A size as the user reads it: "1,234,567 バイト".
std::string SizeText(std::uint64_t bytes);

}  // namespace ruduvive
