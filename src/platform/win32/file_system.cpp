// Folders and whole files with the W functions. Writing whole files is portable
// (replace_file.cpp).

#include "platform/file_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_status.h"

#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

using win32::Os;
using win32::SystemPath;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenForReading(const std::string& path) {
  return Os().CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<std::vector<std::string>> ListFolder(const std::string& folder) {
  std::wstring pattern = SystemPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = Os().FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A folder with no entry at all (a drive's empty root) finds nothing.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
    return std::nullopt;
  }
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(win32::Narrow(name));
  } while (FindNextFileW(search, &found));
  const bool broke = GetLastError() != ERROR_NO_MORE_FILES;
  FindClose(search);
  if (broke) return std::nullopt;
  return names;
}

bool CreateFolder(const std::string& path) {
  return Os().CreateDirectoryW(SystemPath(path).c_str(), nullptr) != 0;
}

NewFolder CreateNewFolder(const std::string& path) {
  if (Os().CreateDirectoryW(SystemPath(path).c_str(), nullptr)) return NewFolder::kCreated;
  DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFolder::kNameTaken
                                                                      : NewFolder::kFailed;
}

// Windows refuses to delete a read-only file, where POSIX looks only at the folder; the
// files removed are the desk's own work copies, so a mark the user put on one is lifted
// (and put back should the deletion still fail).
OsStatus RemoveFile(const std::string& path) {
  std::wstring widePath = SystemPath(path);
  OsStatus status = win32::WithBitsLiftedIfRefused(
      widePath, FILE_ATTRIBUTE_READONLY, win32::PutBack::kOnFailure, [&] {
        return Os().DeleteFileW(widePath.c_str()) ? OsStatus::Ok()
                                                  : win32::LastError("DeleteFileW");
      });
  return status.On(path);
}

OsStatus RemoveEmptyFolder(const std::string& path) {
  if (!Os().RemoveDirectoryW(SystemPath(path).c_str())) {
    return win32::LastError("RemoveDirectoryW").On(path);
  }
  return OsStatus::Ok();
}

bool CanOpenForReading(const std::string& path) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  Os().CloseHandle(file);
  return true;
}

// A symbolic link or junction is a reparse point; opening it would reach its target.
std::optional<std::string> ReadWholeFile(const std::string& path, OsStatus* failure) {
  const auto failed = [&](const char* call, DWORD error) -> std::optional<std::string> {
    if (failure != nullptr) {
      *failure = OsStatus::Failed(OsFailure::kOpen, call, static_cast<int>(error)).On(path);
    }
    return std::nullopt;
  };
  if (HoldsLinkOrSpecialFile(path)) return failed("CreateFileW", ERROR_CANT_ACCESS_FILE);
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return failed("CreateFileW", GetLastError());
  std::string content;
  LARGE_INTEGER size;
  if (Os().GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    content.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!Os().ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      const DWORD error = GetLastError();
      Os().CloseHandle(file);
      return failed("ReadFile", error);
    }
    if (got == 0) break;
    content.append(buffer, got);
  }
  Os().CloseHandle(file);
  return content;
}

// A link (any reparse point) is opened as itself and refused, as a folder or a device is.
namespace {

// The first `maxBytes` of the file, or its last ones `atEnd`.
SmallFile ReadPartOfFile(const std::string& path, std::size_t maxBytes, bool atEnd) {
  SmallFile file;
  HANDLE handle = Os().CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                   OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                   nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    file.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                    ? SmallFile::Kind::kMissing
                    : SmallFile::Kind::kUnreadable;
    return file;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileType(handle) != FILE_TYPE_DISK ||
      !Os().GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    Os().CloseHandle(handle);
    file.kind = SmallFile::Kind::kNotAFile;
    return file;
  }
  file.ownedByCurrentUser = true;
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const bool skipsStart = atEnd && size > maxBytes;
  if (skipsStart) {
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(size - maxBytes);
    if (!Os().SetFilePointerEx(handle, offset, nullptr, FILE_BEGIN)) {
      Os().CloseHandle(handle);
      return {SmallFile::Kind::kUnreadable, {}, false, true};
    }
  }
  // Room for what the file holds now and one byte more, which tells that it grew.
  file.bytes.resize(std::min(maxBytes, static_cast<std::size_t>(size)) + 1);
  std::size_t got = 0;
  while (got < file.bytes.size()) {
    DWORD part = 0;
    if (!Os().ReadFile(handle, file.bytes.data() + got, static_cast<DWORD>(file.bytes.size() - got),
                       &part, nullptr)) {
      Os().CloseHandle(handle);
      return {SmallFile::Kind::kUnreadable, {}, false, true};
    }
    if (part == 0) break;
    got += part;
  }
  Os().CloseHandle(handle);
  file.cut = skipsStart || got > maxBytes;
  file.bytes.resize(got > maxBytes ? maxBytes : got);
  file.kind = SmallFile::Kind::kRead;
  return file;
}

}  // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  return ReadPartOfFile(path, maxBytes, false);
}

SmallFile ReadEndOfFile(const std::string& path, std::size_t maxBytes) {
  return ReadPartOfFile(path, maxBytes, true);
}

namespace {

// Fills `buffer` but at the end of the file; the bytes read, -1 on an error.
long long ReadFull(HANDLE file, char* buffer, DWORD size) {
  DWORD filled = 0;
  while (filled < size) {
    DWORD got = 0;
    if (!Os().ReadFile(file, buffer + filled, size - filled, &got, nullptr)) return -1;
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

}  // namespace

bool SameContent(const std::string& a, const std::string& b) {
  if (HoldsLinkOrSpecialFile(a) || HoldsLinkOrSpecialFile(b)) return false;
  HANDLE first = OpenForReading(a);
  if (first == INVALID_HANDLE_VALUE) return false;
  HANDLE second = OpenForReading(b);
  if (second == INVALID_HANDLE_VALUE) {
    Os().CloseHandle(first);
    return false;
  }
  static constexpr DWORD kChunk = 65536;
  std::vector<char> one(kChunk), other(kChunk);
  bool same = true;
  for (;;) {
    long long gotOne = ReadFull(first, one.data(), kChunk);
    long long gotOther = ReadFull(second, other.data(), kChunk);
    if (gotOne < 0 || gotOne != gotOther ||
        std::memcmp(one.data(), other.data(), static_cast<std::size_t>(gotOne)) != 0) {
      same = false;
      break;
    }
    if (gotOne == 0) break;
  }
  Os().CloseHandle(first);
  Os().CloseHandle(second);
  return same;
}

}  // namespace platform
