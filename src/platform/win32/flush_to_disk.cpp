#include "platform/flush_to_disk.h"

#include "platform/file_primitives.h"
#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

using win32::Os;

OsStatus OpenAndFlush(const std::wstring& path) {
  HANDLE handle = Os().CreateFileW(path.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return win32::LastError("CreateFileW");
  primitives::OpenFile file(reinterpret_cast<std::intptr_t>(handle));
  OsStatus status = file.Flush();
  file.Close();  // nothing was written through this handle
  return status;
}

}  // namespace

// FlushFileBuffers needs a handle with write access, which Windows refuses on a file
// with the read-only attribute; a fresh copy of a read-only file is just such a file and
// its data may still be in the cache. The attribute is lifted for the flush and put
// back at once, the other bits unchanged.
OsStatus FlushToDisk(const std::string& path) {
  std::wstring widePath = win32::SystemPath(path);
  OsStatus status = win32::WithBitsLiftedIfRefused(
      widePath, FILE_ATTRIBUTE_READONLY, win32::PutBack::kAlways,
      [&] { return OpenAndFlush(widePath); });
  return status.On(path);
}

}  // namespace platform
