/*
 * Runs copies and replacements, on the runner when there is one and otherwise on the calling
 * thread, after sweeping the destination's folder of dead copies' leftovers. The sweep's state
 * belongs to the process, so all tools share it under one mutex. The rename probe consults the
 * lock files before the platform.
 */
#include "store/file_tool.h"

#include <mutex>
#include <set>

#include "platform/file_copy.h"
#include "platform/path_text.h"
#include "store/holder_record.h"

namespace ruduvive {

namespace {

// Copies run on the runner's thread.
std::mutex sweepGuard;
bool nothingToRemove = false;

}  // namespace

void RemoveDeadCopiesOnce(const std::string& folder) {
  static std::set<std::string> cleared;
  // Held during the removal too, so a second call for the same folder returns only after the first
  // one's sweep has ended.
  std::lock_guard<std::mutex> lock(sweepGuard);
  if (nothingToRemove) return;
  // The folder is marked before the removal, so a failed one is not tried again. An empty folder,
  // as from a bare file name, counts as ".".
  if (!cleared.insert(platform::AbsolutePath(folder.empty() ? "." : folder)).second) return;
  platform::RemoveDeadCopyTemporaries(folder);
}

void NoDeadCopiesToRemove() {
  std::lock_guard<std::mutex> lock(sweepGuard);
  nothingToRemove = true;
}

namespace {

platform::OsStatus CopyInto(const std::string& source, const std::string& destination,
                            platform::CopyProgress* progress) {
  RemoveDeadCopiesOnce(platform::FolderPart(destination));
  return platform::CopyFileWithStatus(source, destination, progress);
}

platform::OsStatus ReplaceInto(const std::string& source, const std::string& destination,
                               platform::CopyProgress* progress) {
  RemoveDeadCopiesOnce(platform::FolderPart(destination));
  return platform::ReplaceFileFromCopy(source, destination, progress);
}

}  // namespace

platform::OsStatus CFileTool::CopyWithStatus(std::string source, std::string destination) {
  if (runner_ == nullptr) return CopyInto(source, destination, nullptr);
  // The job refers to this call's parameters, so Run must not return before the job has ended.
  return runner_->Run([&](platform::CopyProgress* progress) {
    return CopyInto(source, destination, progress);
  });
}

platform::OsStatus CFileTool::ReplaceWithCopy(std::string source, std::string destination) {
  if (runner_ == nullptr) return ReplaceInto(source, destination, nullptr);
  return runner_->Run([&](platform::CopyProgress* progress) {
    return ReplaceInto(source, destination, progress);
  });
}

// The lock-file hint is weighed here, above the platform, so that every platform
// refuses the same files. This desk's own record does not hold off its own commands.
platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath,
                                  RecordBeside record) {
  // Asked first, so that a file with somebody's lock file beside it is not renamed even for a
  // moment.
  if (OtherLockFileBeside(path, record)) return platform::ProbeResult::kInUse;
  return platform::ProbeRename(path, probePath);
}

}  // namespace ruduvive
