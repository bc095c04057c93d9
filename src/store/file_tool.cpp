/*
 * Hands file work to the platform layer and adds two decisions of its own: a copy goes through the
 * runner when there is one, and a rename probe looks for an office lock file first. The other
 * functions pass the platform's answer on unchanged.
 */
#include "store/file_tool.h"

#include "platform/file_copy.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "store/office_lock_hint.h"

namespace ruduvive {

OsStatus CFileTool::CopyWithStatus(std::string source, std::string destination) {
  if (runner_ == nullptr) return platform::CopyFileWithStatus(source, destination);
  // The lambda refers to this call's own strings, so the runner must be done with it before Run
  // returns.
  return runner_->Run([&](platform::CopyProgress* progress) {
    return platform::CopyFileWithStatus(source, destination, progress);
  });
}

OsStatus CFileTool::ReplaceWithCopy(std::string source, std::string destination) {
  if (runner_ == nullptr) return platform::ReplaceFileFromCopy(source, destination);
  return runner_->Run([&](platform::CopyProgress* progress) {
    return platform::ReplaceFileFromCopy(source, destination, progress);
  });
}

// The lock-file hint is weighed here, above the platform, so that every platform
// refuses the same files.
ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  // A lock file settles the answer before anything is renamed, so the file keeps its name
  // throughout in that case.
  if (OfficeLockFileBeside(path)) return ProbeResult::kInUse;
  return platform::ProbeRename(path, probePath);
}

OsStatus SetReadOnly(const std::string& path) { return platform::SetReadOnly(path); }

OsStatus SetWritable(const std::string& path) { return platform::SetWritable(path); }

OsStatus SetWritableAs(const std::string& path, const std::string& model) {
  return platform::SetWritableAs(path, model);
}

bool IsWritable(const std::string& path) { return platform::IsWritable(path); }

OsStatus FlushToDisk(const std::string& path) { return platform::FlushToDisk(path); }

OsStatus RemoveFile(const std::string& path) { return platform::RemoveFile(path); }

OsStatus WriteEmptyFile(const std::string& path) { return platform::WriteFileInPlace(path, ""); }

}  // namespace ruduvive
