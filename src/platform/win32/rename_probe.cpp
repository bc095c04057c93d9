#include "platform/rename_probe.h"

#include "platform/win32/os_calls.h"

namespace platform {

// MoveFileW never replaces an existing file, and refuses a file that another process
// holds open without sharing delete access: both mean "in use" here, as does a missing
// file. Should the move back fail, the file is not where its owner expects it, which
// is in use as well.
ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  std::wstring original = win32::Widen(path);
  std::wstring probe = win32::Widen(probePath);
  if (!win32::Os().MoveFileW(original.c_str(), probe.c_str())) return ProbeResult::kInUse;
  if (!win32::Os().MoveFileW(probe.c_str(), original.c_str())) return ProbeResult::kInUse;
  return ProbeResult::kFree;
}

}  // namespace platform
