#pragma once
// A probe killed between its two renames leaves a listed file under a probe name, gone
// from its own. At the start, each such file that is surely the row's is put back.

#include "ops/ports.h"
#include "store/include_list.h"

namespace ruduvive::ops {

// For every row whose source or work copy is missing: a file under the take-in's probe
// name of that source is put back; a file under the return's probe name of the source
// folder only when it is the one row of that folder without its source, and the file is
// read-only with the row's modification time; a file under a probe name of the work
// folder only when it is the one row without its work copy. Nothing is ever replaced.
// Each file put back is told in a notice. Never ends the process.
void PutBackProbeLeftovers(const IncludeList& rows, MessagePort& boxes);

}  // namespace ruduvive::ops
