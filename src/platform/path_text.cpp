#include "platform/path_text.h"

#include <string_view>

#include "platform/path_rules.h"

namespace platform {
namespace {

std::size_t NameStart(const std::string& path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (IsPathSeparator(path[i])) return i + 1;
  }
  return 0;
}

}  // namespace

std::string FolderPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string NamePart(const std::string& path) { return path.substr(NameStart(path)); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (IsPathSeparator(folder.back())) return folder + name;
  return folder + kPathSeparator + name;
}

std::string TemporaryFor(const std::string& path) {
  return FolderPart(path) + "." + NamePart(path) + ".tmp";
}

std::string CopyTemporaryFor(const std::string& path, unsigned long processId, int attempt) {
  return FolderPart(path) + ".kuvcopy" + std::to_string(processId) + "-" +
         std::to_string(attempt) + ".tmp";
}

bool IsCopyTemporaryName(const std::string& name) {
  constexpr std::string_view kStart = ".kuvcopy", kEnd = ".tmp";
  return name.size() > kStart.size() + kEnd.size() && name.compare(0, kStart.size(), kStart) == 0 &&
         name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

std::string ReplacedBackupFor(const std::string& path) { return path + "kuvold.bak"; }

}  // namespace platform
