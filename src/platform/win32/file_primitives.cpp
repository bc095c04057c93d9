// The Win32 steps of the portable file algorithms, with the W functions.

#include "platform/file_primitives.h"

#include <algorithm>

#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform::primitives {
namespace {

using win32::Os;
using win32::SystemPath;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t AsNative(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                                  FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (valid()) Os().CloseHandle(AsHandle(handle_));
    handle_ = other.handle_;
    other.handle_ = kInvalid;
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (valid()) Os().CloseHandle(AsHandle(handle_));
}

OsStatus OpenFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!Os().WriteFile(AsHandle(handle_), bytes.data(), chunk, &written, nullptr)) {
      return win32::LastError("WriteFile");
    }
    if (written == 0) return OsStatus::Failed("WriteFile", ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
  return OsStatus::Ok();
}

OsStatus OpenFile::Flush() {
  if (!Os().FlushFileBuffers(AsHandle(handle_))) return win32::LastError("FlushFileBuffers");
  return OsStatus::Ok();
}

OsStatus OpenFile::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = kInvalid;
  if (!Os().CloseHandle(handle)) return win32::LastError("CloseHandle");
  return OsStatus::Ok();
}

// A reparse point (a symbolic link, a junction) in the file's place is refused like a
// folder: a save never writes anywhere but at the path it was given.
Target InspectTarget(const std::string& requestedPath) {
  Target target;
  target.path = requestedPath;
  DWORD attributes = win32::ReadAttributes(SystemPath(requestedPath));
  target.exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!target.exists) return target;
  target.bits = attributes;
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY |
                     FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    target.refusal = ERROR_ACCESS_DENIED;
  }
  return target;
}

OpenFile CreateNew(const std::string& path, int& error, bool hidden) {
  HANDLE file = Os().CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL, nullptr);
  error = file == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
  return OpenFile(AsNative(file));
}

// Opened without truncation and emptied afterwards: CREATE_ALWAYS refuses an existing
// hidden or system file, which the run-time library's "w" would also have emptied.
OsStatus OpenEmptied(const std::string& path, OpenFile& file) {
  HANDLE handle = Os().CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return OsStatus::Failed(OsFailure::kOpen, "open", static_cast<int>(GetLastError()));
  }
  file = OpenFile(AsNative(handle));
  if (!Os().SetEndOfFile(handle)) return win32::LastError("SetEndOfFile");
  return OsStatus::Ok();
}

// A link in the file's place is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT) and
// refused, as a folder or a device is.
OsStatus OpenAtEnd(const std::string& path, OpenFile& file, std::uint64_t& size) {
  HANDLE handle = Os().CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return OsStatus::Failed(OsFailure::kOpen, "open", static_cast<int>(GetLastError()));
  }
  file = OpenFile(AsNative(handle));
  BY_HANDLE_FILE_INFORMATION info;
  if (!Os().GetFileInformationByHandle(handle, &info)) {
    return win32::LastError("GetFileInformationByHandle");
  }
  constexpr DWORD kNoPlainFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                 FILE_ATTRIBUTE_DEVICE;
  if ((info.dwFileAttributes & kNoPlainFile) != 0) {
    return OsStatus::Failed(OsFailure::kOpen, "open", ERROR_INVALID_PARAMETER);
  }
  LARGE_INTEGER end;
  if (!Os().GetFileSizeEx(handle, &end)) return win32::LastError("GetFileSizeEx");
  if (!Os().SetFilePointerEx(handle, end, nullptr, FILE_BEGIN)) {
    return win32::LastError("SetFilePointerEx");
  }
  size = static_cast<std::uint64_t>(end.QuadPart);
  return OsStatus::Ok();
}

OsStatus CutBack(OpenFile& file, std::uint64_t size) {
  HANDLE handle = AsHandle(file.native());
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!Os().SetFilePointerEx(handle, at, nullptr, FILE_BEGIN)) {
    return win32::LastError("SetFilePointerEx");
  }
  if (!Os().SetEndOfFile(handle)) return win32::LastError("SetEndOfFile");
  return OsStatus::Ok();
}

// On the open handle: the temporary is opened without sharing, so a call by its name
// could not open it. The target is never read-only here (such a target is refused).
OsStatus KeepBits(OpenFile& file, const Target& target) {
  FILE_BASIC_INFO info = {};  // zero times: leave them as they are
  DWORD kept = target.bits & kKeptAttributes;
  info.FileAttributes = kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept;
  if (!Os().SetFileInformationByHandle(AsHandle(file.native()), FileBasicInfo, &info,
                                       sizeof info)) {
    return win32::LastError("SetFileInformationByHandle");
  }
  return OsStatus::Ok();
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk, which stands in
// for flushing the folder (FlushFolderOf).
OsStatus RenameOver(const std::string& from, const std::string& to) {
  if (!Os().MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return win32::LastError("MoveFileExW");
  }
  return OsStatus::Ok();
}

NamedAnew NameAnew(const std::string& from, const std::string& to, int& error) {
  if (Os().MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return NamedAnew::kNamed;
  }
  error = static_cast<int>(GetLastError());
  return static_cast<DWORD>(error) == ERROR_ALREADY_EXISTS || static_cast<DWORD>(error) == ERROR_FILE_EXISTS ? NamedAnew::kTaken
                                                                     : NamedAnew::kFailed;
}

void RemoveEvenIfReadOnly(const std::string& path) {
  std::wstring widePath = SystemPath(path);
  Os().SetFileAttributesW(widePath.c_str(), FILE_ATTRIBUTE_NORMAL);
  Os().DeleteFileW(widePath.c_str());
}

void FlushFolderOf(const std::string&) {}

bool IsFolderRefusal(int error) { return error == ERROR_ACCESS_DENIED; }

bool IsDiskFull(int error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// What Windows folders do unless told otherwise.
bool FoldersIgnoreCaseByDefault() { return true; }

unsigned long ProcessId() { return GetCurrentProcessId(); }

}  // namespace platform::primitives
