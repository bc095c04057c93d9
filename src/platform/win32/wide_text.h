#pragma once
// UTF-8 <-> UTF-16 at the edge where the W functions are called: the Windows platform
// layer and the Win32 window, the only places that see a wide string.

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// Invalid UTF-8 becomes U+FFFD, so a bad name fails at the file system, not here.
std::wstring Widen(std::string_view utf8);
// nullopt for invalid UTF-8, where a text must go across exactly or not at all.
std::optional<std::wstring> WidenStrict(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace platform::win32
