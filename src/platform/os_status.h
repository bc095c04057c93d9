#pragma once
// The outcome of one operating-system call, with the raw error beside it so that the
// place that reports a failure can say which call failed and why.

#include <string>

namespace platform {

// What kind of failure a status is, for the callers that act on it (see
// file_system.h); most failures are simply a call that failed.
enum class OsFailure {
  kCall,              // `call` failed
  kOpen,              // the file, or its temporary, could not be opened or created at all
  kCreateTemporary,   // the disk was too full to take even the empty temporary
  kRewriteInPlace,    // a rewrite in place failed after the file was emptied
  kCancelled,         // the user stopped it (see copy_progress.h)
  kDiffers,           // a copy read back held something else than its source (file_copy.h)
};

struct OsStatus {
  int error = 0;             // errno on POSIX, GetLastError() on Windows; 0 is success
  const char* call = "";     // the OS call or step that failed, for messages and test output
  OsFailure kind = OsFailure::kCall;
  std::string path;          // the file it failed on, where the failing place knows it

  static OsStatus Ok() { return {}; }
  static OsStatus Failed(const char* call, int error) {
    return Failed(OsFailure::kCall, call, error);
  }
  static OsStatus Failed(OsFailure kind, const char* call, int error) {
    return {error == 0 ? -1 : error, call, kind, {}};
  }
  OsStatus& On(const std::string& file) {
    if (!ok() && path.empty()) path = file;
    return *this;
  }

  bool ok() const { return error == 0; }
  bool cancelled() const { return kind == OsFailure::kCancelled; }
  bool differs() const { return kind == OsFailure::kDiffers; }
  explicit operator bool() const { return ok(); }
  // "call: the system's text for error", or "ok".
  std::string Describe() const;
};

}  // namespace platform
