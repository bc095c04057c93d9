// Paths on POSIX: '/' separates, names are bytes, and whether a folder ignores case is
// found out by asking the folder itself.

#include "platform/path_rules.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

const char kPathSeparator = '/';

bool IsPathSeparator(char c) { return c == '/'; }

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char SwapAsciiCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string SwapCase(const std::string& name) {
  std::string swapped = name;
  for (char& c : swapped) c = SwapAsciiCase(c);
  return swapped;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::set<std::string> ListNames(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

// An existing entry with letters answers the question without writing anything: its
// case-swapped name is found although no such entry is listed only where case is
// ignored. Entries whose swapped twin is listed as well tell nothing.
std::optional<bool> AskExistingEntry(const std::string& folder,
                                     const std::set<std::string>& names) {
  for (const std::string& name : names) {
    bool hasLetter = false;
    for (char c : name) hasLetter = hasLetter || IsAsciiLetter(c);
    if (!hasLetter) continue;
    std::string swapped = SwapCase(name);
    if (names.count(swapped) != 0) continue;
    return Exists(InFolder(folder, swapped));
  }
  return std::nullopt;
}

// Without such an entry, a short-lived file of our own asks the same question.
bool AskProbeFile(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name =
        ".ruduvive-case-probe-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::string path = InFolder(folder, name);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;  // cannot write here: assume the POSIX default
    }
    close(fd);
    bool ignores = Exists(InFolder(folder, SwapCase(name)));
    unlink(path.c_str());
    return ignores;
  }
  return false;
}

}  // namespace

bool FolderIgnoresCase(const std::string& folder) {
  std::set<std::string> names = ListNames(folder);
  if (std::optional<bool> answer = AskExistingEntry(folder, names)) return *answer;
  return AskProbeFile(folder);
}

// Folding covers ASCII letters only: a Linux folder that ignores case is rare (a FAT
// stick, a share, a casefolded ext4 directory), and its folding of other letters
// cannot be known from here.
bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

}  // namespace platform
