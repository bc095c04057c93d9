#pragma once
// A kill between a take-in's, return's or discard's steps can leave a row, its source's
// mark and the record of its holder telling different stories. The next start makes
// them tell one: a listed row whose source carries the mark gets its record when none
// lies beside it, and a record of this desk's own beside a source that no row lists any
// more (the desk's memory still names it) is removed.

#include "ops/folder_listings.h"
#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive {

// Before the memory forgets the rows that are not listed. Writes nothing but records of
// this desk's own; never ends the process.
void MendHolderRecords(const IncludeList& rows, const RowMemory& memory, FolderListings& folders);

}  // namespace ruduvive
