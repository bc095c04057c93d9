#include "platform/win32/system_path.h"

#include <windows.h>

#include <array>
#include <utility>
#include <vector>

#include "platform/os_call_seam.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {
namespace {

constexpr std::wstring_view kVerbatim = L"\\\\?\\";
constexpr std::wstring_view kVerbatimUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool StartsWith(std::wstring_view text, std::wstring_view start) {
  return text.substr(0, start.size()) == start;
}

bool StartsWithDrive(std::wstring_view path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// "\\server" or "//server", with or without a share after it.
bool IsUnc(std::wstring_view path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// The system's own forms: verbatim, and the device namespace in either spelling.
bool IsSystemForm(std::wstring_view path) {
  return StartsWith(path, kVerbatim) || StartsWith(path, kDevice) ||
         (IsUnc(path) && path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') &&
          IsSeparator(path[3]));
}

std::wstring CurrentDirectoryWide() {
  DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  DWORD length = GetCurrentDirectoryW(needed, buffer.data());
  if (length == 0 || length >= needed) return {};
  buffer.resize(length);
  return buffer;
}

// The current directory of a drive ("C:" alone), which the system keeps per drive; it
// holds no name of the caller's, so nothing of it is rewritten.
std::wstring CurrentDirectoryOfDrive(wchar_t drive) {
  const wchar_t driveOnly[] = {drive, L':', L'\0'};
  DWORD needed = GetFullPathNameW(driveOnly, 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  DWORD length = GetFullPathNameW(driveOnly, needed, buffer.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  buffer.resize(length);
  return buffer;
}

std::vector<std::wstring_view> Components(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= path.size(); ++at) {
    if (at == path.size() || IsSeparator(path[at])) {
      if (at > start) parts.push_back(path.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

// The root ("C:" or "\\server\share") and what follows it, of an absolute path.
struct Rooted {
  std::wstring root;
  std::wstring_view rest;
};

Rooted SplitRoot(std::wstring_view path) {
  if (!IsUnc(path)) return {std::wstring(path.substr(0, 2)), path.substr(2)};
  // The server and the share are the root; ".." never leaves the share.
  std::wstring root = L"\\";
  std::size_t at = 2;
  for (int part = 0; part < 2 && at < path.size(); ++part) {
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    root += L'\\';
    root.append(path.substr(at, end - at));
    at = end + 1;
  }
  return {root, at < path.size() ? path.substr(at) : std::wstring_view()};
}

std::wstring Normalised(std::wstring_view absolute) {
  Rooted rooted = SplitRoot(absolute);
  std::vector<std::wstring_view> kept;
  for (std::wstring_view part : Components(rooted.rest)) {
    if (part == L".") continue;
    if (part == L"..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::wstring full = rooted.root;
  for (std::wstring_view part : kept) {
    full += L'\\';
    full.append(part);
  }
  if (kept.empty() || IsSeparator(absolute.back())) full += L'\\';
  return full;
}

// The last few conversions of this thread: a call is made right after its path is
// converted, and a copy converts its two paths and a temporary first.
class RecentConversions {
 public:
  void Remember(const std::wstring& system, std::string_view given) {
    entries_[next_] = {system, std::string(given)};
    next_ = (next_ + 1) % entries_.size();
  }
  const std::string* Find(std::wstring_view system) const {
    for (const auto& [converted, given] : entries_) {
      if (!converted.empty() && converted == system) return &given;
    }
    return nullptr;
  }

 private:
  std::array<std::pair<std::wstring, std::string>, 8> entries_;
  std::size_t next_ = 0;
};

thread_local RecentConversions recent;

}  // namespace

std::wstring FullPath(std::wstring_view path) {
  if (path.empty() || IsSystemForm(path)) return std::wstring(path);
  if (IsUnc(path)) return Normalised(path);
  if (StartsWithDrive(path)) {
    if (path.size() > 2 && IsSeparator(path[2])) return Normalised(path);
    std::wstring base = CurrentDirectoryOfDrive(path[0]);
    if (base.empty() || !StartsWithDrive(base)) return std::wstring(path);
    return Normalised(base + L'\\' + std::wstring(path.substr(2)));
  }
  std::wstring current = CurrentDirectoryWide();
  if (current.empty() || IsSystemForm(current)) return std::wstring(path);
  if (IsSeparator(path[0])) {
    // Rooted on the current directory's drive or share.
    return Normalised(SplitRoot(current).root + std::wstring(path));
  }
  return Normalised(current + L'\\' + std::wstring(path));
}

namespace {

std::wstring Prefixed(std::wstring full) {
  if (full.empty() || IsSystemForm(full)) return full;
  if (IsUnc(full)) return std::wstring(kVerbatimUnc) + full.substr(2);
  if (StartsWithDrive(full)) return std::wstring(kVerbatim) + full;
  return full;  // relative, with no current directory to complete it from
}

}  // namespace

std::wstring SystemPath(std::string_view utf8Path) {
  std::wstring wide = Widen(utf8Path);
  // A path that already is in the system's form was converted earlier; its record stays.
  if (IsSystemForm(wide)) return wide;
  std::wstring system = Prefixed(FullPath(wide));
  if (seam::Active()) recent.Remember(system, utf8Path);
  return system;
}

std::string PlainPath(std::wstring_view path) {
  if (StartsWith(path, kVerbatimUnc)) return "\\" + Narrow(path.substr(kVerbatimUnc.size() - 1));
  if (StartsWith(path, kVerbatim)) return Narrow(path.substr(kVerbatim.size()));
  return Narrow(path);
}

std::string CallerFormOf(std::wstring_view path) {
  if (const std::string* given = recent.Find(path)) return *given;
  return PlainPath(path);
}

}  // namespace platform::win32
