#pragma once
// A restore over a free source keeps the current version in a snapshot, then probes the
// source: a kill during that probe leaves the source under its probe name, with no row
// that would have it put back. At the start the newest snapshot, when it is such a
// restore's, proves the file under the probe name to be that source (its size and exact
// modification time, which the snapshot's copy carries), and it is put back.

#include "ops/ports.h"
#include "store/include_list.h"

namespace ruduvive {

// Puts the source of the newest snapshot back under its own name when no row lists it,
// nothing is under that name, and the file under its probe name is the snapshot's copy
// by size and time; told in a notice. Never ends the process.
void PutBackSourceOfKilledRestore(const IncludeList& rows, MessagePort& boxes);

}  // namespace ruduvive
