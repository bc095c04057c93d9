#include "ops/row_checks.h"

#include "platform/file_status.h"
#include "platform/path_rules.h"
#include "store/row_memory.h"
#include "store/work_area.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive {

std::string_view FaultText(RowFault fault) {
  switch (fault) {
    case RowFault::kUnsafeName: return texts::kUnsafeName;
    case RowFault::kNameEndsInDotOrSpace: return texts::kNameEndsInDotOrSpace;
    case RowFault::kDeviceName: return texts::kDeviceName;
    case RowFault::kUnsafeSourceFolder: return texts::kUnsafeSourceFolder;
    case RowFault::kNone: break;
  }
  return {};
}

namespace {

// Deep enough for any real folder; a path that climbs further is not followed.
constexpr int kMaxFolderDepth = 256;

// Walks from the folder up to its root, by identity, so that no spelling of the path
// hides the work folder.
bool IsWorkFolderOrBelow(const std::string& folder) {
  const std::string up = std::string("..") + platform::kPathSeparator;
  std::string current = folder;
  for (int depth = 0; depth < kMaxFolderDepth; ++depth) {
    if (platform::SameFile(current, work_area::WorkFolder())) return true;
    std::string parent = current + up;
    if (platform::SameFile(parent, current)) return false;  // the root
    current = parent;
  }
  return false;
}

}  // namespace

bool SourceIsReplacedByOther(const std::string& sourcePath) {
  return platform::NameExists(sourcePath) && !platform::IsPlainFile(sourcePath);
}

bool IsInsideWorkArea(const std::string& sourceFolder, const std::string& fileName) {
  return platform::SameFile(sourceFolder + fileName, work_area::IncludeFile()) ||
         platform::SameFile(sourceFolder + fileName, RowMemoryFile()) ||
         IsWorkFolderOrBelow(sourceFolder);
}

// A file of the area's own folder can be the include file or the memory only when it is
// the same entry of that folder: the take-in refuses files with other names.
bool WorkAreaCheck::IsInside(const std::string& sourceFolder, const std::string& fileName) {
  auto known = folders_.find(sourceFolder);
  if (known == folders_.end()) {
    FolderFacts facts{platform::SameFile(sourceFolder, work_area::Folder()),
                      IsWorkFolderOrBelow(sourceFolder)};
    known = folders_.emplace(sourceFolder, facts).first;
  }
  if (known->second.isWorkFolderOrBelow) return true;
  return known->second.isAreaFolder && IsInsideWorkArea(sourceFolder, fileName);
}

bool AnotherRowNamesTheWorkCopyOf(const IncludeList& rows, int row, bool workFolderIgnoresCase) {
  for (int other = 0; other < rows.Count(); ++other) {
    if (other != row && platform::SameFileName(rows.Entry(row).fileName,
                                               rows.Entry(other).fileName, workFolderIgnoresCase)) {
      return true;
    }
  }
  return false;
}

}  // namespace ruduvive
