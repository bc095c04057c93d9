#include "platform/path_rules.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

using win32::Narrow;
using win32::Widen;

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
    return folder + L'\\' + name;
  }
  return folder + name;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HasAsciiLetter(const std::wstring& name) {
  for (wchar_t c : name) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
  }
  return false;
}

std::wstring SwapAsciiCase(std::wstring name) {
  for (wchar_t& c : name) {
    if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (c >= L'A' && c <= L'Z') {
      c = static_cast<wchar_t>(c - L'A' + L'a');
    }
  }
  return name;
}

std::vector<std::wstring> ListNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(InFolder(folder, L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Looks up an existing entry under its case-swapped name: found, though no entry of
// that exact name is listed, means the folder ignores case.
std::optional<bool> ProbeWithExistingEntry(const std::wstring& folder) {
  std::vector<std::wstring> names = ListNames(folder);
  for (const std::wstring& name : names) {
    if (!HasAsciiLetter(name)) continue;
    std::wstring swapped = SwapAsciiCase(name);
    bool listed = false;
    for (const std::wstring& other : names) listed = listed || other == swapped;
    if (listed) continue;
    return Exists(InFolder(folder, swapped));
  }
  return std::nullopt;
}

std::optional<bool> ProbeWithOwnEntry(const std::wstring& folder) {
  std::wstring name = L"ruduvive-case-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(GetTickCount64()) + L".tmp";
  std::wstring path = InFolder(folder, name);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  CloseHandle(file);
  bool ignoresCase = Exists(InFolder(folder, SwapAsciiCase(name)));
  DeleteFileW(path.c_str());
  return ignoresCase;
}

}  // namespace

const char kPathSeparator = '\\';

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string CurrentDirectory() {
  DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  DWORD length = GetCurrentDirectoryW(needed, buffer.data());
  if (length == 0 || length >= needed) return {};
  buffer.resize(length);
  return Narrow(buffer);
}

bool FolderIgnoresCase(const std::string& folder) {
  std::wstring wideFolder = Widen(folder);
  if (auto answer = ProbeWithExistingEntry(wideFolder)) return *answer;
  if (auto answer = ProbeWithOwnEntry(wideFolder)) return *answer;
  return true;  // nothing to probe with: what Windows folders do unless told otherwise
}

bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  std::wstring wideA = Widen(a);
  std::wstring wideB = Widen(b);
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace platform
