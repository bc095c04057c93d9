#pragma once
// Reading and writing a file's attribute bits.

#include <windows.h>

#include <string>

#include "platform/os_status.h"

namespace platform::win32 {

// Sets the attributes that SetFileAttributesW may change to those of `attributes`
// (read-only, hidden, system, archive and the like); the others, such as the directory
// bit, are the file system's and are left out. No settable bit means "normal".
// A read-only mark comes last, in a call of its own: once a file is read-only, Wine can
// no longer record its hidden and system bits.
bool WriteAttributes(const std::wstring& path, DWORD attributes);

// INVALID_FILE_ATTRIBUTES when the file cannot be reached.
DWORD ReadAttributes(const std::wstring& path);

enum class PutBack { kAlways, kOnFailure };

// Runs `act` on the file at `path`. Where Windows refuses it (access denied) because the
// file carries some of the `liftable` bits, those are lifted, `act` runs once more, and
// the bits are put back: always, or only when the act failed again (after a deletion
// there is nothing to put them on, and after a copy the source's bits follow). `act`
// returns an OsStatus.
template <class Act>
OsStatus WithBitsLiftedIfRefused(const std::wstring& path, DWORD liftable, PutBack putBack,
                                 Act act) {
  OsStatus refused = act();
  if (refused.ok() || refused.error != ERROR_ACCESS_DENIED) return refused;
  DWORD attributes = ReadAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (attributes & liftable) == 0) {
    return refused;
  }
  if (!WriteAttributes(path, attributes & ~liftable)) return refused;
  OsStatus status = act();
  if (putBack == PutBack::kAlways || !status.ok()) {
    if (!WriteAttributes(path, attributes) && status.ok()) {
      status = OsStatus::Failed("SetFileAttributesW", static_cast<int>(GetLastError()));
    }
  }
  return status;
}

}  // namespace platform::win32
