#pragma once
// The form in which a path reaches the W file functions. Given a plain path, the system
// rewrites it before it looks for the file: it trims a final dot or space ("plan." is
// "plan"), takes "con.txt" in any folder for the console, and stops at 260 characters.
// Written as "\\?\C:\..." or "\\?\UNC\server\share\..." it takes the path as it is, so
// every file call of this layer names its file so. That form also skips the system's own
// handling of '/' and of "." and "..", which FullPath therefore does itself.
//
// The prefixed form is for the calls alone: rows, messages and the include file keep the
// plain form, which older desks and other programs read.

#include <string>
#include <string_view>

namespace platform::win32 {

// The absolute plain form of `path`: completed from the current directory (or that of
// its drive, for "C:name"), '/' written as '\', no empty, "." or ".." components (".."
// never climbs above the drive or the share), a final separator kept. Nothing else is
// changed: a final dot or space and a device's name stay as written. A path already in
// the system's own form ("\\?\...", "\\.\...") comes back unchanged; a relative path
// whose current directory cannot be read, too.
std::wstring FullPath(std::wstring_view path);

// FullPath behind the prefix that makes the system take the path as it is. Empty for an
// empty path, which no call finds.
std::wstring SystemPath(std::string_view utf8Path);

// The plain form of a path this layer handed to the system.
std::string PlainPath(std::wstring_view path);

// The text the layer was given for a path it has just turned into the system's form, so
// that the fault seam's traps and recordings see the path as the callers wrote it
// (".\KUV\plan.xls"); PlainPath where there is no such record. Records are kept only
// while the seam is active.
std::string CallerFormOf(std::wstring_view path);

}  // namespace platform::win32
