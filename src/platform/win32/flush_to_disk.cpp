#include <windows.h>

#include "platform/file_copy.h"
#include "platform/win32/wide_text.h"

namespace platform {

OsStatus FlushToDisk(const std::string& path) {
  // FlushFileBuffers needs a handle with write access; FILE_WRITE_DATA is refused on a
  // read-only file, whose content then cannot have changed since it was last flushed.
  HANDLE file = CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return OsStatus::Failed("CreateFileW", GetLastError());
  OsStatus status;
  if (!FlushFileBuffers(file)) status = OsStatus::Failed("FlushFileBuffers", GetLastError());
  CloseHandle(file);
  return status;
}

}  // namespace platform
