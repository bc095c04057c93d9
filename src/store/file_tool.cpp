#include "store/file_tool.h"

#include "platform/file_copy.h"
#include "store/holder_record.h"

namespace ruduvive {

platform::OsStatus CFileTool::CopyWithStatus(std::string source, std::string destination) {
  if (runner_ == nullptr) return platform::CopyFileWithStatus(source, destination);
  return runner_->Run([&](platform::CopyProgress* progress) {
    return platform::CopyFileWithStatus(source, destination, progress);
  });
}

platform::OsStatus CFileTool::ReplaceWithCopy(std::string source, std::string destination) {
  if (runner_ == nullptr) return platform::ReplaceFileFromCopy(source, destination);
  return runner_->Run([&](platform::CopyProgress* progress) {
    return platform::ReplaceFileFromCopy(source, destination, progress);
  });
}

// The lock-file hint is weighed here, above the platform, so that every platform
// refuses the same files. This desk's own record does not hold off its own commands.
platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  if (OtherLockFileBeside(path)) return platform::ProbeResult::kInUse;
  return platform::ProbeRename(path, probePath);
}

}  // namespace ruduvive
