#pragma once
// The outcome of one operating-system call, with the raw error beside it so that the
// place that reports a failure can say which call failed and why.

#include <string>

namespace platform {

struct OsStatus {
  int error = 0;             // errno on POSIX, GetLastError() on Windows; 0 is success
  const char* call = "";     // the OS call that failed, for messages and test output

  static OsStatus Ok() { return {}; }
  static OsStatus Failed(const char* call, int error) { return {error == 0 ? -1 : error, call}; }

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // "call: the system's text for error", or "ok".
  std::string Describe() const;
};

}  // namespace platform
