#include "platform/file_mode.h"

#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

// Adds or removes the read-only attribute and keeps every other bit (hidden, system,
// archive), as the run-time library's permission call does on this platform.
OsStatus ChangeReadOnly(const std::string& path, bool readOnly) {
  std::wstring widePath = win32::SystemPath(path);
  DWORD attributes = win32::ReadAttributes(widePath);
  if (attributes == INVALID_FILE_ATTRIBUTES) return win32::LastError("GetFileAttributesW").On(path);
  DWORD wanted = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                          : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (!win32::WriteAttributes(widePath, wanted)) {
    return win32::LastError("SetFileAttributesW").On(path);
  }
  return OsStatus::Ok();
}

}  // namespace

OsStatus SetReadOnly(const std::string& path) { return ChangeReadOnly(path, true); }

OsStatus SetWritable(const std::string& path) { return ChangeReadOnly(path, false); }

// The read-only attribute is the whole mark here: there are no per-user write bits to
// give back.
OsStatus SetWritableAs(const std::string& path, const std::string&) { return SetWritable(path); }

bool IsWritable(const std::string& path) {
  DWORD attributes = win32::ReadAttributes(win32::SystemPath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

}  // namespace platform
