#pragma once
// `ruduvive-cli list --json`: the rows for other programs, as one JSON array of objects
// {"name", "sourceFolder", "modifiedText", "workCopyPresent"}, one row per line.

#include <ostream>
#include <string>
#include <string_view>

#include "store/include_list.h"

namespace ruduvive::cli {

void PrintRowsAsJson(const IncludeList& rows, std::ostream& out);

// `text` as a JSON string literal, quotes included. Bytes that are not UTF-8 become
// U+FFFD, so that the output is always valid JSON.
std::string JsonString(std::string_view text);

}  // namespace ruduvive::cli
