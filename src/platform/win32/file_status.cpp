#include "platform/file_status.h"

#include "platform/win32/file_time.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

using win32::Os;

// One file's identity: its volume and its index on the volume. Opened for no access at
// all, with backup semantics so that a folder opens too.
std::optional<BY_HANDLE_FILE_INFORMATION> IdentityOf(const std::string& path) {
  HANDLE file = Os().CreateFileW(win32::SystemPath(path).c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = Os().GetFileInformationByHandle(file, &info) != 0;
  Os().CloseHandle(file);
  if (!known) return std::nullopt;
  return info;
}

}  // namespace

// The attributes are Windows' own bits, so kAttrVolume never appears: a drive root
// reads as a directory, and callers refuse roots by the form of the path.
std::optional<FileStatus> ReadFileStatus(const std::string& path) {
  if (path.empty()) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!Os().GetFileAttributesExW(win32::SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  FileStatus status;
  status.modified = win32::ToUnixSeconds(data.ftLastWriteTime);
  status.accessed = win32::ToUnixSeconds(data.ftLastAccessTime);
  status.created = win32::ToUnixSeconds(data.ftCreationTime);
  status.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  status.attributes = data.dwFileAttributes;
  return status;
}

// GetFileAttributesW reports a link itself, without following it.
EntryKind KindOfEntry(const std::string& path) {
  // The attributes of the name itself: a reparse point is reported, not followed.
  DWORD attributes = Os().GetFileAttributesW(win32::SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::kNothing;
  if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return EntryKind::kOther;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  return EntryKind::kPlainFile;
}

bool HasOtherNames(const std::string& path) {
  if (KindOfEntry(path) != EntryKind::kPlainFile) return false;
  std::optional<BY_HANDLE_FILE_INFORMATION> info = IdentityOf(path);
  return info && info->nNumberOfLinks > 1;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::optional<BY_HANDLE_FILE_INFORMATION> first = IdentityOf(a);
  std::optional<BY_HANDLE_FILE_INFORMATION> second = IdentityOf(b);
  return first && second && first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
         first->nFileIndexHigh == second->nFileIndexHigh &&
         first->nFileIndexLow == second->nFileIndexLow;
}

}  // namespace platform
