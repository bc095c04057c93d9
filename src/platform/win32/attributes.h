#pragma once
// Writing a file's attribute bits.

#include <windows.h>

#include <string>

namespace platform::win32 {

// Sets the attributes that SetFileAttributesW may change to those of `attributes`
// (read-only, hidden, system, archive and the like); the others, such as the directory
// bit, are the file system's and are left out. No settable bit means "normal".
// A read-only mark comes last, in a call of its own: once a file is read-only, Wine can
// no longer record its hidden and system bits.
bool WriteAttributes(const std::wstring& path, DWORD attributes);

}  // namespace platform::win32
