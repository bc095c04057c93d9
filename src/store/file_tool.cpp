#include "store/file_tool.h"

#include "platform/file_copy.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"

namespace ruduvive {

OsStatus CFileTool::CopyWithStatus(std::string source, std::string destination) {
  return platform::CopyFileWithStatus(source, destination);
}

ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  return platform::ProbeRename(path, probePath);
}

OsStatus SetReadOnly(const std::string& path) { return platform::SetReadOnly(path); }

OsStatus SetWritable(const std::string& path) { return platform::SetWritable(path); }

bool IsWritable(const std::string& path) { return platform::IsWritable(path); }

OsStatus FlushToDisk(const std::string& path) { return platform::FlushToDisk(path); }

OsStatus RemoveFile(const std::string& path) { return platform::RemoveFile(path); }

OsStatus WriteEmptyFile(const std::string& path) { return platform::WriteFileInPlace(path, ""); }

}  // namespace ruduvive
