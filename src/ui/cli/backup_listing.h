#pragma once
// `ruduvive-cli backups [NAME]`: the snapshots, newest first, as lines of
// snapshot TAB kind TAB fileName TAB sourceFolder TAB size, or with --json as one array of
// objects. An unusable snapshot gives snapshot TAB "unusable" TAB why. Reads only.

#include <optional>
#include <ostream>
#include <string>

namespace ruduvive::cli {

// Only the snapshots of files named `fileName` when one is given.
void PrintBackups(const std::optional<std::string>& fileName, bool json, std::ostream& out);

}  // namespace ruduvive::cli
