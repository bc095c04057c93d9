#include "platform/file_copy.h"

#include <optional>

#include "platform/file_status.h"

#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

using win32::Os;

constexpr DWORD kBitsThatBlockCopyFile = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// CopyFileW refuses to replace a hidden or system file, although only the read-only
// mark should stop a copy: those bits are lifted from the destination for the copy,
// and put back when it fails; after a copy the source's bits are applied anyway.
OsStatus CopyOver(const std::wstring& from, const std::wstring& to) {
  return win32::WithBitsLiftedIfRefused(to, kBitsThatBlockCopyFile, win32::PutBack::kOnFailure,
                                        [&] {
                                          return Os().CopyFileW(from.c_str(), to.c_str(), FALSE)
                                                     ? OsStatus::Ok()
                                                     : win32::LastError("CopyFileW");
                                        });
}

// Called while the copy carries no read-only mark: CopyFileW gives a new copy the
// source's mark, and Wine then refuses even FILE_WRITE_ATTRIBUTES on it.
OsStatus WriteTimes(const std::wstring& path, const WIN32_FILE_ATTRIBUTE_DATA& source) {
  HANDLE file = Os().CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return win32::LastError("CreateFileW");
  OsStatus status = OsStatus::Ok();
  if (!Os().SetFileTime(file, &source.ftCreationTime, &source.ftLastAccessTime,
                        &source.ftLastWriteTime)) {
    status = win32::LastError("SetFileTime");
  }
  if (!Os().CloseHandle(file) && status.ok()) status = win32::LastError("CloseHandle");
  return status;
}

// After the content: the times and the attributes. The mark, if the source has one,
// comes last, once the times are in.
OsStatus ApplyStatus(const std::wstring& to, const WIN32_FILE_ATTRIBUTE_DATA& source) {
  DWORD unmarked = source.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (!win32::WriteAttributes(to, unmarked)) return win32::LastError("SetFileAttributesW");
  if (OsStatus times = WriteTimes(to, source); !times.ok()) return times;
  if (!win32::WriteAttributes(to, source.dwFileAttributes)) {
    return win32::LastError("SetFileAttributesW");
  }
  return OsStatus::Ok();
}

OsStatus Copy(const std::wstring& from, const std::wstring& to) {
  // The source's status is taken before its content is read, which may touch its
  // access time.
  WIN32_FILE_ATTRIBUTE_DATA source;
  if (!Os().GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &source)) {
    return win32::LastError("GetFileAttributesExW");
  }
  // CopyFileW refuses a read-only destination on Windows, but under Wine run as root
  // the missing write bit is ignored: the mark is honoured here in every case.
  DWORD toAttributes = win32::ReadAttributes(to);
  if (toAttributes != INVALID_FILE_ATTRIBUTES && (toAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return OsStatus::Failed("CopyFileW", ERROR_ACCESS_DENIED);
  }
  if (OsStatus copied = CopyOver(from, to); !copied.ok()) return copied;
  OsStatus status = ApplyStatus(to, source);
  if (!status.ok()) status.kind = OsFailure::kStatusNotApplied;
  return status;
}

}  // namespace

// CopyFileW moves the data in one call, its one chunk: a watcher hears of the start and
// of the end, and a stop asked for at either counts (the caller removes the copy).
OsStatus CopyFileWithStatus(const std::string& from, const std::string& to,
                            CopyProgress* progress) {
  if (progress == nullptr) return Copy(win32::Widen(from), win32::Widen(to)).On(to);
  std::optional<FileStatus> source = ReadFileStatus(from);
  const std::uint64_t size = source ? source->size : 0;
  if (!progress->Advance(0, size)) {
    return OsStatus::Failed(OsFailure::kCancelled, "CopyFileW", ERROR_CANCELLED);
  }
  OsStatus status = Copy(win32::Widen(from), win32::Widen(to)).On(to);
  if (status.ok() && !progress->Advance(size, size)) {
    return OsStatus::Failed(OsFailure::kCancelled, "CopyFileW", ERROR_CANCELLED).On(to);
  }
  return status;
}

}  // namespace platform
