#include "store/office_lock_hint.h"

#include <string_view>
#include <vector>

#include "platform/file_status.h"
#include "platform/path_text.h"

namespace ruduvive {
namespace {

// The byte offset after the first `count` UTF-8 characters of `text`.
size_t SkipCharacters(std::string_view text, size_t count) {
  size_t at = 0;
  for (; count > 0 && at < text.size(); --count) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The names under which the usual office suites mark a document open for editing. One
// suite shortens long names by their first one or two characters.
std::vector<std::string> LockFileNames(std::string_view name) {
  std::vector<std::string> names = {".~lock." + std::string(name) + "#",
                                    "~$" + std::string(name)};
  if (CountCharacters(name) > 7) {
    names.push_back("~$" + std::string(name.substr(SkipCharacters(name, 1))));
    names.push_back("~$" + std::string(name.substr(SkipCharacters(name, 2))));
  }
  return names;
}

}  // namespace

bool OfficeLockFileBeside(const std::string& path) {
  const std::string folder = platform::FolderPart(path);
  for (const std::string& lockName : LockFileNames(platform::NamePart(path))) {
    if (platform::NameExists(folder + lockName)) return true;
  }
  return false;
}

}  // namespace ruduvive
