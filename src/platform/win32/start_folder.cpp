#include "platform/start_folder.h"

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace platform {

namespace {

std::wstring WithoutTrailingSeparator(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

bool SameFolderName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Wine names itself through ntdll; Windows has no such export.
bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(buffer, length);
}

}  // namespace

// A Windows process always has a current folder, so a start folder that could not be had
// leaves no error behind: Wine, which cannot open a Unix folder whose Windows path is
// longer than 260 characters (or that lies on no drive), says so on its own output and
// starts the program in the Windows folder. A desk of Wine's found there is taken for
// that; under Windows the current folder is the start folder.
StartFolder FindStartFolder() {
  StartFolder folder;
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring current(needed, L'\0');
  const DWORD length = needed == 0 ? 0 : GetCurrentDirectoryW(needed, current.data());
  if (length == 0 || length >= needed) {
    // Changed between the two calls, which nothing in the desk does: a failure all the same.
    const DWORD error = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
    folder.status = OsStatus::Failed("GetCurrentDirectoryW", static_cast<int>(error));
    return folder;
  }
  current.resize(length);
  folder.shown = win32::Narrow(current);
  const std::wstring windows = WindowsFolder();
  folder.putInSystemFolder = RunsUnderWine() && !windows.empty() &&
                             SameFolderName(WithoutTrailingSeparator(current),
                                            WithoutTrailingSeparator(windows));
  return folder;
}

}  // namespace platform
