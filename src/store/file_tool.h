#pragma once
// The file primitives every operation uses. None of them shows a message; each caller
// reports their failures in its own words. Results: 0 for success, -1 for failure.

#include <string>

namespace ruduvive {

class CFileTool {
 public:
  virtual ~CFileTool() = default;

  // Copies `source` onto `destination` (an existing writable one is replaced), then its
  // modification and access times and its read-only / mode bits. 0 only when the copy
  // bears the source's content and status; -1 otherwise (a read-only destination is
  // left unchanged).
  int CopyWithStatus(std::string source, std::string destination);
};

// True when the file is in use (see platform::ProbeRename), or an office suite's lock
// file lies beside it (store/office_lock_hint.h); false when it is free.
bool ProbeRename(const std::string& path, const std::string& probePath);

int SetReadOnly(const std::string& path);
int SetWritable(const std::string& path);
bool IsWritable(const std::string& path);

}  // namespace ruduvive
