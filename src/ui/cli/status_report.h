#pragma once
// `ruduvive-cli status`: what the desk knows of each row now (ops/row_state.h), as one
// line a row, the name, a tab and the words of its state separated by blanks (taken,
// edited, source-gone, source-writable, source-changed, work-copy-missing), or with
// --json as one JSON array of objects {"name", "sourcePath", "taken", "workCopyEdited",
// "sourceGone", "sourceWritable", "sourceChanged", "workCopyMissing"}, one row per line.

#include <ostream>
#include <vector>

#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive::cli {

// The rows at the given positions, in that order.
void PrintStatus(const IncludeList& rows, const std::vector<int>& which, const RowMemory& memory,
                 bool json, std::ostream& out);

}  // namespace ruduvive::cli
