// Paths on POSIX: '/' separates and names are bytes.

#include "platform/path_rules.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <climits>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform {

const char kPathSeparator = '/';

bool IsPathSeparator(char c) { return c == '/'; }

bool EscapesFolder(char c) { return IsPathSeparator(c); }

NameRewrite HowTheSystemRewrites(std::string_view) { return NameRewrite::kNone; }

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// ".." is kept: behind a link it need not lead to the folder the text suggests.
std::string AbsolutePath(const std::string& path) {
  std::string full = !path.empty() && path[0] == '/' ? path : JoinPath(CurrentDirectory(), path);
  std::string cleaned;
  std::size_t start = 0;
  while (start <= full.size()) {
    std::size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    std::string component = full.substr(start, end - start);
    if (component != "." && (!component.empty() || start == 0)) {
      cleaned += component;
      if (end < full.size()) cleaned += '/';
    }
    start = end + 1;
  }
  return cleaned;
}

std::string ResolvedFolderPath(const std::string& path) {
  const std::string folder = FolderPart(path);
  const std::string name = NamePart(path);
  if (folder.empty() || name.empty()) return path.empty() ? path : AbsolutePath(path);
  char* resolved = posix::Os().realpath(AbsolutePath(folder).c_str(), nullptr);
  if (resolved == nullptr) return AbsolutePath(path);
  std::string real = resolved;
  std::free(resolved);
  return JoinPath(real, name);
}

namespace {

char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Folding covers ASCII letters only: a Linux folder that ignores case is rare (a FAT
// stick, a share, a casefolded ext4 directory), and its folding of other letters
// cannot be known from here.
bool FitsInOneName(std::string_view name) { return name.size() <= NAME_MAX; }

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

std::string FileNameKey(std::string_view name, bool ignoreCase) {
  std::string key(name);
  if (ignoreCase) {
    for (char& c : key) c = FoldAsciiCase(c);
  }
  return key;
}

}  // namespace platform
