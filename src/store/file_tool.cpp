// The file primitives in the shape the commands use: 0 or -1, and true for "in use".

#include "store/file_tool.h"

#include "platform/file_copy.h"
#include "platform/file_mode.h"
#include "platform/rename_probe.h"
#include "store/office_lock_hint.h"

namespace ruduvive {
namespace {

int Result(const platform::OsStatus& status) { return status.ok() ? 0 : -1; }

}  // namespace

int CFileTool::CopyWithStatus(std::string source, std::string destination) {
  return Result(platform::CopyFileWithStatus(source, destination));
}

// The lock-file hint is weighed here, above the platform, so that every platform
// refuses the same files.
bool ProbeRename(const std::string& path, const std::string& probePath) {
  if (OfficeLockFileBeside(path)) return true;
  return platform::ProbeRename(path, probePath) == platform::ProbeResult::kInUse;
}

int SetReadOnly(const std::string& path) { return Result(platform::SetReadOnly(path)); }

int SetWritable(const std::string& path) { return Result(platform::SetWritable(path)); }

bool IsWritable(const std::string& path) { return platform::IsWritable(path); }

}  // namespace ruduvive
