#include "platform/file_copy.h"

#include <windows.h>

#include "platform/win32/attributes.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

OsStatus LastError(const char* call) {
  return OsStatus::Failed(call, static_cast<int>(GetLastError()));
}

bool CarriesReadOnlyMark(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Opening for FILE_WRITE_ATTRIBUTES alone is allowed on a read-only file, so the times
// can be set before the attributes, which may bring the read-only mark.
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
  if (CarriesReadOnlyMark(wideTo)) return OsStatus::Failed("CopyFileW", ERROR_ACCESS_DENIED);
  if (!CopyFileW(wideFrom.c_str(), wideTo.c_str(), FALSE)) return LastError("CopyFileW");

  if (OsStatus times = WriteTimes(wideTo, source); !times.ok()) return times;
  if (!win32::WriteAttributes(wideTo, source.dwFileAttributes)) {
    return LastError("SetFileAttributesW");
  }
  return OsStatus::Ok();
}

}  // namespace platform
