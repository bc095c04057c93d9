// Folders and whole files with the W functions. Every write and every close is checked,
// and the first error is the one reported.

#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/attributes.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

using win32::Widen;

OsStatus LastError(const char* call) {
  return OsStatus::Failed(call, static_cast<int>(GetLastError()));
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

OsStatus WriteAll(HANDLE file, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, next, chunk, &written, nullptr)) return LastError("WriteFile");
    if (written == 0) return OsStatus::Failed("WriteFile", ERROR_DISK_FULL);
    next += written;
    left -= written;
  }
  return OsStatus::Ok();
}

// A failed close of a written file is a failed write.
OsStatus CloseChecked(HANDLE file, OsStatus status) {
  if (!CloseHandle(file) && status.ok()) return LastError("CloseHandle");
  return status;
}

std::size_t NameStart(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? 0 : separator + 1;
}

// One fixed name per target, so that a temporary left by a crash is found and replaced
// by the next save instead of piling up.
std::string TemporaryFor(const std::string& path) {
  std::size_t nameStart = NameStart(path);
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".tmp";
}

void DeleteEvenIfReadOnly(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

// Writes the temporary completely and to the disk; the handle is closed in every case.
OsStatus FillTemporary(HANDLE file, const std::string& bytes) {
  OsStatus status = WriteAll(file, bytes);
  if (status.ok() && !FlushFileBuffers(file)) status = LastError("FlushFileBuffers");
  return CloseChecked(file, status);
}

}  // namespace

bool CreateFolder(const std::string& path) {
  return CreateDirectoryW(Widen(path).c_str(), nullptr) != 0;
}

// Windows refuses to delete a read-only file, where POSIX looks only at the folder; the
// files removed are the desk's own work copies, so a mark the user put on one is lifted
// (and put back should the deletion still fail).
OsStatus RemoveFile(const std::string& path) {
  std::wstring widePath = Widen(path);
  if (DeleteFileW(widePath.c_str())) return OsStatus::Ok();
  OsStatus refused = LastError("DeleteFileW");
  DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (refused.error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) !=
          FILE_ATTRIBUTE_READONLY) {
    return refused;
  }
  DWORD unmarked = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (!win32::WriteAttributes(widePath, unmarked)) return refused;
  if (!DeleteFileW(widePath.c_str())) {
    OsStatus failed = LastError("DeleteFileW");
    win32::WriteAttributes(widePath, attributes);
    return failed;
  }
  return OsStatus::Ok();
}

bool CanOpenForReading(const std::string& path) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string content;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    content.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      CloseHandle(file);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, got);
  }
  CloseHandle(file);
  return content;
}

// Opened without truncation and emptied afterwards: CREATE_ALWAYS refuses an existing
// hidden or system file, which the run-time library's "w" would also have emptied.
OsStatus WriteFileInPlace(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError(kOpenFileCall);
  OsStatus status = OsStatus::Ok();
  if (!SetEndOfFile(file)) status = LastError("SetEndOfFile");
  if (status.ok()) status = WriteAll(file, bytes);
  return CloseChecked(file, status);
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk, which stands in
// for flushing the folder.
OsStatus ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  std::wstring target = Widen(path);
  DWORD targetAttributes = GetFileAttributesW(target.c_str());
  bool targetExists = targetAttributes != INVALID_FILE_ATTRIBUTES;
  // A read-only target stays as it is, as it would where the file is rewritten in
  // place; a folder in its place is no file to replace.
  if (targetExists &&
      (targetAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return OsStatus::Failed(kOpenFileCall, ERROR_ACCESS_DENIED);
  }

  std::wstring temporary = Widen(TemporaryFor(path));
  DeleteEvenIfReadOnly(temporary);  // a temporary left by an earlier crash
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool diskFull = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
    return OsStatus::Failed(diskFull ? kCreateTemporaryCall : kOpenFileCall,
                            static_cast<int>(error));
  }

  OsStatus status = FillTemporary(file, bytes);
  // The replacement keeps the target's hidden, system and archive bits.
  if (status.ok() && targetExists && !win32::WriteAttributes(temporary, targetAttributes)) {
    status = LastError("SetFileAttributesW");
  }
  if (status.ok() && !MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    status = LastError("MoveFileExW");
  }
  if (!status.ok()) DeleteEvenIfReadOnly(temporary);
  return status;
}

}  // namespace platform
