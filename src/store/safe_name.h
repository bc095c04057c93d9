#pragma once

#include <string>

namespace ruduvive {

// True when `fileName`, appended to a folder, names a file directly inside that folder:
// not empty, not "." or "..", no path separator of this platform (and on Windows no
// drive or stream colon). The commands refuse to touch files through a row whose name
// fails this, and keep the row listed.
bool IsSafeFileName(const std::string& fileName);

}  // namespace ruduvive
