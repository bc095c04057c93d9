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

RowFault FaultOfName(const std::string& fileName) {
  if (!IsSafeFileName(fileName)) return RowFault::kUnsafeName;
  switch (platform::HowTheSystemRewrites(fileName)) {
    case platform::NameRewrite::kEndsInDotOrSpace: return RowFault::kNameEndsInDotOrSpace;
    case platform::NameRewrite::kDeviceName: return RowFault::kDeviceName;
    case platform::NameRewrite::kNone: break;
  }
  return RowFault::kNone;
}

RowFault FaultOfRow(const IncludeEntry& entry) {
  if (RowFault name = FaultOfName(entry.fileName); name != RowFault::kNone) return name;
  if (!IsUsableSourceFolder(entry.sourceFolder)) return RowFault::kUnsafeSourceFolder;
  return RowFault::kNone;
}

}  // namespace ruduvive
