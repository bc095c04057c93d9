#pragma once
// A row whose work copy is gone (a kill after the copy was deleted but before the list
// was saved, or a save that failed) can be neither returned nor discarded. It is said to
// be what it is, and after a confirmation its source is released and the row taken off.

#include "ops/command_outcome.h"
#include "ops/ports.h"
#include "store/include_entry.h"

namespace ruduvive {

// Whether the row's work copy is missing from the work folder.
bool WorkCopyGone(const IncludeEntry& row);

// Asks (Cancel the default) and releases the source: made writable where it still
// exists. True when the row may be taken off the list; false when declined or when the
// source keeps its mark (already told). `outcome` becomes kDeclined or kRefused: released
// or not, the command asked of the row was not done. Never ends the process.
bool ConfirmAndReleaseRow(MessagePort& boxes, const IncludeEntry& row, CommandOutcome* outcome);

}  // namespace ruduvive
