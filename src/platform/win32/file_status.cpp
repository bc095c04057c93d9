#include "platform/file_status.h"

#include <windows.h>

#include "platform/win32/file_time.h"
#include "platform/win32/wide_text.h"

namespace platform {

// The attributes are Windows' own bits, so kAttrVolume never appears: a drive root
// reads as a directory, and callers refuse roots by the form of the path.
std::optional<FileStatus> ReadFileStatus(const std::string& path) {
  if (path.empty()) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(win32::Widen(path).c_str(), GetFileExInfoStandard, &data)) {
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

}  // namespace platform
