// The file primitives in the shape the commands use: 0 or -1, and true for "in use".

#include "store/file_tool.h"

#include "platform/file_copy.h"
#include "platform/file_mode.h"
#include "platform/rename_probe.h"

namespace ruduvive {
namespace {

int Result(const platform::OsStatus& status) { return status.ok() ? 0 : -1; }

}  // namespace

int CFileTool::CopyWithStatus(std::string source, std::string destination) {
  return Result(platform::CopyFileWithStatus(source, destination));
}

bool ProbeRename(const std::string& path, const std::string& probePath) {
  return platform::ProbeRename(path, probePath) == platform::ProbeResult::kInUse;
}

int SetReadOnly(const std::string& path) { return Result(platform::SetReadOnly(path)); }

int SetWritable(const std::string& path) { return Result(platform::SetWritable(path)); }

bool IsWritable(const std::string& path) { return platform::IsWritable(path); }

}  // namespace ruduvive
