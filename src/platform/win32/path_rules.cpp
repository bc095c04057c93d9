#include "platform/path_rules.h"

#include <windows.h>

#include <cctype>
#include <string>

#include "platform/path_text.h"
#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"

namespace platform {

using win32::Narrow;
using win32::Widen;

const char kPathSeparator = '\\';

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The colon of a drive ("C:") or of a stream ("name:stream") leads elsewhere too.
bool EscapesFolder(char c) { return c == ':' || IsPathSeparator(c); }

namespace {

bool SameAsciiLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The names Windows keeps for devices: CON, PRN, AUX, NUL, and COM and LPT with a digit
// or a superscript one, two or three.
bool IsDeviceName(std::string_view base) {
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (SameAsciiLetters(base, device)) return true;
  }
  if (base.size() < 4 || (!SameAsciiLetters(base.substr(0, 3), "COM") &&
                          !SameAsciiLetters(base.substr(0, 3), "LPT"))) {
    return false;
  }
  std::string_view number = base.substr(3);
  if (number.size() == 1) return number[0] >= '0' && number[0] <= '9';
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

}  // namespace

// A device's name is one with any extension ("nul.tar.gz") and with spaces before it
// ("con .txt"), as the system reads it.
NameRewrite HowTheSystemRewrites(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  if (IsDeviceName(base)) return NameRewrite::kDeviceName;
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
    return NameRewrite::kEndsInDotOrSpace;
  }
  return NameRewrite::kNone;
}

std::string CurrentDirectory() {
  DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  DWORD length = GetCurrentDirectoryW(needed, buffer.data());
  if (length == 0 || length >= needed) return {};
  buffer.resize(length);
  return Narrow(buffer);
}

// Completed and normalised as the file calls complete it (win32::FullPath), so that a
// path shown or stored names the file the calls reach; GetFullPathNameW would trim a final
// dot or space and turn "con.txt" into the console.
std::string AbsolutePath(const std::string& path) { return Narrow(win32::FullPath(Widen(path))); }

// Windows resolves "." and ".." by the text, as GetFullPathNameW does, whatever links the
// folder holds. Only the folder goes through it: the last component stays as given, so
// that a name the system would rewrite (a trailing dot, "..") is judged as typed.
std::string ResolvedFolderPath(const std::string& path) {
  if (path.empty()) return path;
  const std::string folder = FolderPart(path);
  const std::string name = NamePart(path);
  if (folder.empty() || name.empty()) return AbsolutePath(path);
  return JoinPath(AbsolutePath(folder), name);
}

// NTFS and FAT's long names both allow 255 UTF-16 units a component.
bool FitsInOneName(std::string_view name) { return Widen(name).size() <= 255; }

// A drive's root ("C:" and a separator) or a UNC path; "C:name" and a path that starts with
// one separator depend on a current directory.
bool IsAbsolutePath(std::string_view path) {
  if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) return true;
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         IsPathSeparator(path[2]);
}

bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  std::wstring wideA = Widen(a);
  std::wstring wideB = Widen(b);
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

// The system's case table is not ours to read: the key folds the ASCII letters that no
// other letter is the case of, and stands one mark for every other letter (a non-ASCII
// one, or i, k and s, which some non-ASCII letters fold to), so that SameFileName's
// matches always share a key.
std::string FileNameKey(std::string_view name, bool ignoreCase) {
  if (!ignoreCase) return std::string(name);
  std::string key;
  key.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) {
      if ((byte & 0xC0) != 0x80) key += '\x01';  // one mark per character, at its lead byte
      continue;
    }
    char c = (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : name[i];
    key += (c == 'i' || c == 'k' || c == 's') ? '\x01' : c;
  }
  return key;
}

}  // namespace platform
