#include <windows.h>

#include "platform/file_copy.h"
#include "platform/win32/attributes.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE OpenForFlushing(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

OsStatus Flush(HANDLE file) {
  OsStatus status;
  if (!FlushFileBuffers(file)) status = OsStatus::Failed("FlushFileBuffers", GetLastError());
  CloseHandle(file);
  return status;
}

}  // namespace

// FlushFileBuffers needs a handle with write access, which Windows refuses on a file
// with the read-only attribute; a fresh copy of a read-only file is just such a file and
// its data may still be in the cache. The attribute is lifted for the flush and put
// back at once, the other bits unchanged.
OsStatus FlushToDisk(const std::string& path) {
  std::wstring widePath = win32::Widen(path);
  HANDLE file = OpenForFlushing(widePath);
  if (file != INVALID_HANDLE_VALUE) return Flush(file);
  DWORD error = GetLastError();
  DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
    return OsStatus::Failed("CreateFileW", error);
  }
  DWORD unmarked = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (!win32::WriteAttributes(widePath, unmarked)) {
    return OsStatus::Failed("SetFileAttributesW", GetLastError());
  }
  file = OpenForFlushing(widePath);
  OsStatus status = file != INVALID_HANDLE_VALUE ? Flush(file)
                                                 : OsStatus::Failed("CreateFileW", GetLastError());
  if (!win32::WriteAttributes(widePath, attributes) && status.ok()) {
    status = OsStatus::Failed("SetFileAttributesW", GetLastError());
  }
  return status;
}

}  // namespace platform
