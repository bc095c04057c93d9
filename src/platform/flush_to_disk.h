#pragma once
// Making a file durable before the only other copy of its data is deleted.

#include <string>

#include "platform/os_status.h"

namespace platform {

// Makes the file's content and status durable on its disk. Used before the only other
// copy of the data is deleted (a returned or discarded work copy). A file with the
// read-only mark is flushed as well and keeps its mark.
OsStatus FlushToDisk(const std::string& path);

}  // namespace platform
