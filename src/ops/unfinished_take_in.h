#pragma once
// A take-in killed after its row was saved but before its source was marked leaves a
// row whose source anybody may still write: two desks could hold one file. The next
// start finishes such a take-in where the source is still the file taken in and nobody
// holds it, and otherwise tells the user, who decides (nothing is deleted).

#include <string>
#include <vector>

#include "ops/ports.h"
#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive {

// For every row that the memory remembers as still being taken in: a source that is
// marked has been taken in; a writable one that is unchanged since (owner, size and
// modification time as remembered) and found free by the take-in's probe is marked now,
// with a notice; any other writable source is told as listed but not marked. A source
// that is missing is left to the other checks. Returns the sources that carry the mark
// now: their take-ins have ended. Never ends the process.
std::vector<std::string> FinishUnfinishedTakeIns(const IncludeList& rows, const RowMemory& memory,
                                                 MessagePort& boxes);

}  // namespace ruduvive
