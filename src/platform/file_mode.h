#pragma once
// The read-only mark by which a taken-in file is shown to colleagues.
//
// POSIX: read-only means nobody has a write bit. Marking clears every write bit and
// keeps the read bits; making writable gives write to the owner and to whoever may
// read, within the umask. Windows: the read-only attribute alone.

#include <string>

#include "platform/os_status.h"

namespace platform {

OsStatus SetReadOnly(const std::string& path);
OsStatus SetWritable(const std::string& path);
// Makes `path` writable again with the write permissions that `model` carries (a copy
// made of the file before its mark was set), so that releasing a file gives back exactly
// what marking it took, whatever the umask. POSIX: the model's write bits are added;
// where it carries none, or cannot be read, SetWritable's rule applies. Windows: as
// SetWritable.
OsStatus SetWritableAs(const std::string& path, const std::string& model);

// True when the file exists and does not carry the read-only mark. Judged from the
// mode bits, never by access(): root may write anything.
bool IsWritable(const std::string& path);

}  // namespace platform
