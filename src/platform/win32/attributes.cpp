/*
 * Masks the requested bits to the settable ones, then writes them in one call, or in two when
 * read-only is among them; reading passes the system's answer through unchanged.
 */
#include "platform/win32/attributes.h"

#include "platform/win32/os_calls.h"

namespace platform::win32 {
namespace {

constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Write(const std::wstring& path, DWORD attributes) {
  return Os().SetFileAttributesW(path.c_str(),
                                 attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

}  // namespace

bool WriteAttributes(const std::wstring& path, DWORD attributes) {
  DWORD settable = attributes & kSettableAttributes;
  DWORD withoutMark = settable & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  // 0x23 (read-only, hidden, archive) is written as 0x22, then as 0x23; 0x22 alone needs only the
  // last write. Should that one fail, the file already has its new bits, without read-only.
  if (settable != withoutMark && !Write(path, withoutMark)) return false;
  return Write(path, settable);
}

DWORD ReadAttributes(const std::wstring& path) { return Os().GetFileAttributesW(path.c_str()); }

}  // namespace platform::win32
