#pragma once
// How this platform spells and compares paths.

#include <string>
#include <string_view>

namespace platform {

// The separator this platform writes between path components ('/' or '\\').
extern const char kPathSeparator;

// True when c separates path components on this platform ('/' on POSIX; '\\' and '/'
// on Windows).
bool IsPathSeparator(char c);

// True when c, inside a file name, could make the name reach outside the folder it is
// appended to: a separator, and on Windows also the colon of a drive or a stream.
bool EscapesFolder(char c);

// How the system reads a name as the last component of a plain path, where it may take
// it for another name.
enum class NameRewrite {
  kNone,
  kEndsInDotOrSpace,  // trimmed: "plan." and "memo " are "plan" and "memo"
  kDeviceName,        // a device, in any folder: "CON", "nul", "con.txt", "COM1.log"
};

// What the system makes of `name` (Windows; POSIX takes every name as it is). A file of
// such a name can be reached only through the system's own path form, which the desk's
// calls use but older desks and most programs do not.
NameRewrite HowTheSystemRewrites(std::string_view name);

// True when the path starts at a root of its own: "/" on POSIX; a drive's "X:\" or a UNC
// "\\server" on Windows. Such a path means the same whatever the current directory.
bool IsAbsolutePath(std::string_view path);

// True when `name` is short enough to be one entry's name in a folder: at most 255 bytes
// on POSIX, 255 UTF-16 units on Windows.
bool FitsInOneName(std::string_view name);

// The current directory as an absolute path without a trailing separator (except for a
// root), in UTF-8. Empty when it cannot be fetched.
std::string CurrentDirectory();

// Whether names in the existing folder `folder` are compared without regard to letter
// case, as the folder's file system compares them. Decided by a probe, never by a guess
// from the file system's type.
bool FolderIgnoresCase(const std::string& folder);
// The same, asked first of `present`, a name that should be in the folder: for a name
// with ASCII letters whose case-swapped twin is not found, two look-ups answer instead
// of a listing of the folder.
bool FolderIgnoresCase(const std::string& folder, const std::string& present);

// True when `name` is found in the existing folder `folder` although no entry is listed
// under exactly that spelling: the folder's file system took it for another entry's name
// (folding letter case beyond ASCII, as exFAT, FAT and SMB do, or normalising it).
bool FoundUnderAnotherSpelling(const std::string& folder, const std::string& name);

// Compares two file names the way a folder whose case sensitivity is `ignoreCase`
// compares them.
bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase);

// A key for looking names up in a hash table: two names that SameFileName holds the same
// always get the same key (names of different keys never match), so a lookup need compare
// only the names of one key.
std::string FileNameKey(std::string_view name, bool ignoreCase);

}  // namespace platform
