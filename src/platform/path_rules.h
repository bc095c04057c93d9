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

// The current directory as an absolute path without a trailing separator (except for a
// root), in UTF-8. Empty when it cannot be fetched.
std::string CurrentDirectory();

// Whether names in the existing folder `folder` are compared without regard to letter
// case, as the folder's file system compares them. Decided by a probe, never by a guess
// from the file system's type.
bool FolderIgnoresCase(const std::string& folder);

// Compares two file names the way a folder whose case sensitivity is `ignoreCase`
// compares them.
bool SameFileName(std::string_view a, std::string_view b, bool ignoreCase);

// A key for looking names up in a hash table: two names that SameFileName holds the same
// always get the same key (names of different keys never match), so a lookup need compare
// only the names of one key.
std::string FileNameKey(std::string_view name, bool ignoreCase);

}  // namespace platform
