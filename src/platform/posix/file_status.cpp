#include "platform/file_status.h"

#include <string_view>

#include "platform/posix/os_calls.h"

namespace platform {
namespace {

using posix::Os;

// The last component of `path`, trailing slashes ignored.
std::string_view LastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Hidden, as the desktop shows it: a name beginning with a dot ("." and ".." are the
// folders themselves, not hidden entries).
bool IsHiddenName(std::string_view name) {
  return name.size() > 0 && name[0] == '.' && name != "." && name != "..";
}

unsigned AttributesOf(std::string_view path, const struct stat& st) {
  unsigned attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    // Fifos, sockets and devices are nothing a user edits; marking them as system
    // files makes every caller refuse them.
    attributes |= kAttrSystem;
  }
  if ((st.st_mode & 0222) == 0) attributes |= kAttrReadOnly;
  if (IsHiddenName(LastComponent(path))) attributes |= kAttrHidden;
  return attributes;
}

}  // namespace

std::optional<FileStatus> ReadFileStatus(const std::string& path) {
  if (path.empty()) return std::nullopt;
  struct stat st;
  if (Os().stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStatus status;
  status.modified = st.st_mtim.tv_sec;
  status.accessed = st.st_atim.tv_sec;
  status.size = static_cast<std::uint64_t>(st.st_size);
  status.attributes = AttributesOf(path, st);
  status.mode = st.st_mode & 07777;
  return status;
}

EntryKind KindOfEntry(const std::string& path) {
  struct stat st;
  if (Os().lstat(path.c_str(), &st) != 0) return EntryKind::kNothing;
  if (S_ISREG(st.st_mode)) return EntryKind::kPlainFile;
  if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

bool HasOtherNames(const std::string& path) {
  struct stat st;
  return Os().lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  // The second name first: a take-in asks of a work copy that is mostly not there yet.
  return Os().stat(b.c_str(), &second) == 0 && Os().stat(a.c_str(), &first) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform
