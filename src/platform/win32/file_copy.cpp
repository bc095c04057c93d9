#include "platform/file_copy.h"

#include <windows.h>

#include "platform/win32/attributes.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

OsStatus LastError(const char* call) {
  return OsStatus::Failed(call, static_cast<int>(GetLastError()));
}

constexpr DWORD kBitsThatBlockCopyFile = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// CopyFileW refuses to replace a hidden or system file, although only the read-only
// mark should stop a copy. Those bits are lifted from the destination first and put
// back when the copy fails; after a copy the source's bits are applied anyway.
OsStatus CopyOver(const std::wstring& from, const std::wstring& to, DWORD toAttributes) {
  bool lifted = toAttributes != INVALID_FILE_ATTRIBUTES &&
                (toAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                (toAttributes & kBitsThatBlockCopyFile) != 0;
  if (lifted && !win32::WriteAttributes(to, toAttributes & ~kBitsThatBlockCopyFile)) {
    return LastError("SetFileAttributesW");
  }
  if (CopyFileW(from.c_str(), to.c_str(), FALSE)) return OsStatus::Ok();
  OsStatus failed = LastError("CopyFileW");
  if (lifted) win32::WriteAttributes(to, toAttributes);
  return failed;
}

// Called while the copy carries no read-only mark: CopyFileW gives a new copy the
// source's mark, and Wine then refuses even FILE_WRITE_ATTRIBUTES on it.
OsStatus WriteTimes(const std::wstring& path, const WIN32_FILE_ATTRIBUTE_DATA& source) {
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError("CreateFileW");
  OsStatus status = OsStatus::Ok();
  if (!SetFileTime(file, &source.ftCreationTime, &source.ftLastAccessTime,
                   &source.ftLastWriteTime)) {
    status = LastError("SetFileTime");
  }
  if (!CloseHandle(file) && status.ok()) status = LastError("CloseHandle");
  return status;
}

}  // namespace

OsStatus CopyFileWithStatus(const std::string& from, const std::string& to) {
  std::wstring wideFrom = win32::Widen(from);
  std::wstring wideTo = win32::Widen(to);

  // The source's status is taken before its content is read, which may touch its
  // access time.
  WIN32_FILE_ATTRIBUTE_DATA source;
  if (!GetFileAttributesExW(wideFrom.c_str(), GetFileExInfoStandard, &source)) {
    return LastError("GetFileAttributesExW");
  }
  // CopyFileW refuses a read-only destination on Windows, but under Wine run as root
  // the missing write bit is ignored: the mark is honoured here in every case.
  DWORD toAttributes = GetFileAttributesW(wideTo.c_str());
  if (toAttributes != INVALID_FILE_ATTRIBUTES && (toAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return OsStatus::Failed("CopyFileW", ERROR_ACCESS_DENIED);
  }
  if (OsStatus copied = CopyOver(wideFrom, wideTo, toAttributes); !copied.ok()) return copied;

  // The mark, if the source has one, comes last, once the times are in.
  DWORD unmarked = source.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (!win32::WriteAttributes(wideTo, unmarked)) return LastError("SetFileAttributesW");
  if (OsStatus times = WriteTimes(wideTo, source); !times.ok()) return times;
  if (!win32::WriteAttributes(wideTo, source.dwFileAttributes)) {
    return LastError("SetFileAttributesW");
  }
  return OsStatus::Ok();
}

}  // namespace platform
