#pragma once
// A copy killed part-way leaves its temporary (a whole or partial copy of the file)
// beside the file it was to replace: in the work folder, in a snapshot folder, in a
// row's source folder, a colleague's share. The start removes the ones that were surely
// this desk's.

#include "store/include_list.h"

namespace ruduvive {

// Removes the dead copies' temporaries (store/file_tool.h RemoveDeadCopiesOnce) from the
// work folder, the newest snapshot folders and the source folder of every row, each
// folder listed once however many rows it holds. Silent: what will not go stays.
void RemoveDeadCopies(const IncludeList& rows);

}  // namespace ruduvive
