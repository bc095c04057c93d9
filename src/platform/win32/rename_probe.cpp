#include "platform/rename_probe.h"

#include "platform/win32/os_calls.h"

namespace platform {

// MoveFileW never replaces an existing file, and refuses a file that another process
// holds open without sharing delete access: both mean "in use" here, as does a missing
// file. A move back that keeps failing leaves the file under the probe name, and says so.
platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  std::wstring original = win32::SystemPath(path);
  std::wstring probe = win32::SystemPath(probePath);
  if (!win32::Os().MoveFileW(original.c_str(), probe.c_str())) return platform::ProbeResult::kInUse;
  for (int attempt = 1; attempt <= kMoveBackTries; ++attempt) {
    if (win32::Os().MoveFileW(probe.c_str(), original.c_str())) return platform::ProbeResult::kFree;
    if (attempt < kMoveBackTries) Sleep(kMoveBackPauseMilliseconds);
  }
  return platform::ProbeResult::kLeftUnderProbeName;
}

bool PutBackUnderOwnName(const std::string& probePath, const std::string& path) {
  std::wstring probe = win32::SystemPath(probePath);
  DWORD attributes = win32::Os().GetFileAttributesW(probe.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return false;
  }
  return win32::Os().MoveFileW(probe.c_str(), win32::SystemPath(path).c_str()) != 0;
}

// MoveFileW refuses to replace on every file system: no placeholders are made.
void SetPlaceholderMark(const std::string&) {}

std::string PlaceholderText(const std::string& mark) { return "ruduvive placeholder " + mark + "\n"; }

bool IsOwnPlaceholder(const std::string&) { return false; }

}  // namespace platform
