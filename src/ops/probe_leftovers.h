#pragma once
// A probe killed between its two renames leaves a listed file under a probe name, gone
// from its own; where the file system has no no-replace rename, a kill may also leave one
// of the probe's placeholders, empty but for the desk's mark, under either name. At the
// start, each such file that is surely the row's is put back, and the desk's own dead
// placeholders go.

#include "ops/folder_listings.h"
#include "ops/ports.h"
#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive {

// For every row whose source or work copy is missing, or whose source is only a
// placeholder of the desk's: a file under the take-in's probe name of that source is put
// back when it is the source as `memory` remembers it (owner, size, modification time),
// or, for a row the desk remembers nothing of, as before; a file under the return's probe
// name of the source folder only when it is the one row of that folder without its
// source and the memory proves it; a file under a probe name of the work folder only
// when it is the one row without its work copy. A placeholder under the source's name
// (empty or holding the desk's mark, of this user's) gives way to the proved file; a
// placeholder of the desk's own under a probe name goes. Nothing else is ever replaced
// or removed. Each file put back or removed is told in a notice, and so is a file under
// a probe name that is left alone. Never ends the process.
void PutBackProbeLeftovers(const IncludeList& rows, const RowMemory& memory,
                           FolderListings& folders, MessagePort& boxes);

}  // namespace ruduvive
