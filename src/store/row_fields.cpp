#include "store/row_fields.h"

#include "platform/path_rules.h"
#include "store/safe_name.h"

namespace ruduvive {
namespace {

// An empty or relative folder would be taken from the current directory, and a folder
// without its separator would join the name onto its last component.
bool IsUsableSourceFolder(const std::string& folder) {
  return folder.find('\0') == std::string::npos && platform::IsAbsolutePath(folder) &&
         platform::IsPathSeparator(folder.back());
}

}  // namespace

RowFault FaultOfRow(const IncludeEntry& entry) {
  if (!IsSafeFileName(entry.fileName)) return RowFault::kUnsafeName;
  if (!IsUsableSourceFolder(entry.sourceFolder)) return RowFault::kUnsafeSourceFolder;
  return RowFault::kNone;
}

}  // namespace ruduvive
