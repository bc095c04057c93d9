/*
 * Turns a list of paths into lines of text and back; reading drops empty lines and repeats, while
 * writing puts down the list as given.
 */
#include "store/remembered_paths.h"

#include <algorithm>
#include <optional>

#include "platform/file_system.h"
#include "store/work_area.h"

namespace ruduvive {

const std::string& TeamFoldersFile() {
  // Built at the first call and kept, so the folder is asked for once per run.
  static const std::string path = work_area::Folder() + kTeamFoldersFileName;
  return path;
}

const std::string& WaitsFile() {
  static const std::string path = work_area::Folder() + kWaitsFileName;
  return path;
}

std::vector<std::string> ReadRememberedPaths(const std::string& file) {
  std::vector<std::string> paths;
  const std::optional<std::string> content = platform::ReadWholeFile(file);
  // Any failed read gives an empty list, not just a missing file.
  if (!content) return paths;
  std::size_t at = 0;
  while (at < content->size()) {
    std::size_t end = content->find('\n', at);
    if (end == std::string::npos) end = content->size();
    std::string line = content->substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && std::find(paths.begin(), paths.end(), line) == paths.end()) {
      paths.push_back(std::move(line));
    }
    // Without a final line feed this steps past the size and ends the loop: for "a\nb", end is 3
    // and at becomes 4.
    at = end + 1;
  }
  return paths;
}

platform::OsStatus WriteRememberedPaths(const std::string& file,
                                        const std::vector<std::string>& paths) {
  std::string bytes;
  for (const std::string& path : paths) bytes += path + '\n';
  return platform::ReplaceFileContent(file, bytes);
}

}  // namespace ruduvive
