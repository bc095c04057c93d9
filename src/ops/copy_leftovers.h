#pragma once
// A copy killed part-way leaves its temporary (a whole or partial copy of the file)
// beside the file it was to replace: in the work folder, in a snapshot folder, in a
// row's source folder, a colleague's share. The start removes the ones that were surely
// this desk's.

#include "store/include_list.h"

namespace ruduvive {

// Removes the dead copies' temporaries (store/file_tool.h RemoveDeadCopiesOnce) from the
// work folder, the newest snapshot folders, the source folder of every row and that of
// the newest snapshot (a restore over a free source writes there with no row), each
// folder listed once however many rows it holds. Silent: what will not go stays.
void RemoveDeadCopies(const IncludeList& rows);

// Removes the temporaries that a killed save of the include file or of the desk's memory
// left (platform::TemporaryFor): only the desk of this working area writes them, and it
// holds the area's lock while it mends, so whatever is there is dead. Silent.
void RemoveTemporariesOfKilledSaves();

}  // namespace ruduvive
