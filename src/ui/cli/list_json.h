#pragma once
// `ruduvive-cli list --json`: the rows for other programs, as one JSON array of objects
// {"name", "sourceFolder", "sourcePath", "modifiedText", "takenIn", "workCopyPresent"},
// one row per line. takenIn is the take-in's time in ISO 8601 with its offset, or null
// when the desk's memory does not know it.

#include <ostream>
#include <string>
#include <string_view>

#include "store/include_list.h"
#include "store/row_memory.h"

namespace ruduvive::cli {

void PrintRowsAsJson(const IncludeList& rows, const RowMemory& memory, std::ostream& out);

// `text` as a JSON string literal, quotes included. Bytes that are not UTF-8 become
// U+FFFD, so that the output is always valid JSON.
std::string JsonString(std::string_view text);

}  // namespace ruduvive::cli
