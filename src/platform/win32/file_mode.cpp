#include "platform/file_mode.h"

#include <windows.h>

#include "platform/win32/attributes.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Adds or removes the read-only attribute and keeps every other bit (hidden, system,
// archive), as the run-time library's permission call does on this platform.
OsStatus ChangeReadOnly(const std::string& path, bool readOnly) {
  std::wstring widePath = win32::Widen(path);
  DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return OsStatus::Failed("GetFileAttributesW", static_cast<int>(GetLastError()));
  }
  DWORD wanted = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                          : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (!win32::WriteAttributes(widePath, wanted)) {
    return OsStatus::Failed("SetFileAttributesW", static_cast<int>(GetLastError()));
  }
  return OsStatus::Ok();
}

}  // namespace

OsStatus SetReadOnly(const std::string& path) { return ChangeReadOnly(path, true); }

OsStatus SetWritable(const std::string& path) { return ChangeReadOnly(path, false); }

bool IsWritable(const std::string& path) {
  DWORD attributes = GetFileAttributesW(win32::Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

}  // namespace platform
