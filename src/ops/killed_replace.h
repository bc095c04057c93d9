#pragma once
// A return killed inside the replace that puts its copy in the shared file's place leaves
// the file gone from its name: on Windows ReplaceFileW first moves the old file to its
// backup name (platform::ReplacedBackupFor) and then renames the copy, still under its
// temporary, onto the file's name. At the start each such file is put back: the returned
// copy where it is whole (the same bytes as the row's work copy, which the return deletes
// only after the replace), otherwise the old version. On POSIX the replace is a single
// rename and leaves no such state.

#include "ops/folder_listings.h"
#include "ops/ports.h"
#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive {

// For every row whose source is missing: a copy's temporary of this user's in the
// source's folder that holds exactly the row's work copy is renamed to the source's
// name; failing that, the file under the source's backup name, when the memory proves it
// the source (or the desk remembers nothing of the row), is. Either is marked read-only,
// as the row is still listed. For a row whose source is in place beside a backup name,
// the replace had finished: the old version goes when it is proved and the source holds
// the work copy's bytes (the return's snapshot holds the old version). Everything else is
// left alone. Each step is told in a notice, and so is a leftover left alone. Never ends
// the process.
void PutBackKilledReplaces(const IncludeList& rows, const RowMemory& memory,
                           FolderListings& folders, MessagePort& boxes);

}  // namespace ruduvive
