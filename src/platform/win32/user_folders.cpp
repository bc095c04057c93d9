/*
 * Looks up the user's profile and documents folders, and makes or enters a folder, reporting
 * failures with the system's error code and the path.
 */
#include "platform/user_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = win32::Narrow(path);
  // Freed on failure too, as the shell requires; a null pointer is harmless here, and the caller
  // then gets an empty string.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::string HomeFolder() { return KnownFolder(FOLDERID_Profile); }

std::string DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }

OsStatus MakeFolderIfMissing(const std::string& path, bool& created) {
  const std::wstring system = win32::SystemPath(path);
  created = CreateDirectoryW(system.c_str(), nullptr) != 0;
  if (created) return OsStatus::Ok();
  // Saved before GetFileAttributesW, which may overwrite the last error.
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(system.c_str());
  // A plain file of that name also gives ERROR_ALREADY_EXISTS, so only a folder counts as success,
  // with `created` false.
  if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return OsStatus::Ok();
  }
  return OsStatus::Failed("CreateDirectoryW", static_cast<int>(error)).On(path);
}

OsStatus EnterFolder(const std::string& path) {
  // Not SystemPath: with a prefixed current directory, FullPath would leave relative paths
  // uncompleted.
  if (!SetCurrentDirectoryW(win32::Widen(path).c_str())) {
    return OsStatus::Failed("SetCurrentDirectoryW", static_cast<int>(GetLastError())).On(path);
  }
  return OsStatus::Ok();
}

}  // namespace platform
