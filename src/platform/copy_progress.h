#pragma once
// Watching a copy as it goes, and stopping it.

#include <cstdint>
#include <functional>

#include "platform/os_status.h"

namespace platform {

// What a copy is doing: writing the copy, then reading it back to compare it with its
// source (file_copy.h).
enum class CopyPhase { kCopying, kComparing };

// Told how far a copy has come: once before the first byte (done 0) and after every
// chunk, from the thread that copies. Returning false stops the copy between two chunks;
// it then fails with OsFailure::kCancelled, as any failure of the copy does
// (platform/file_copy.h says what it leaves). A compare stops as the copy does.
class CopyProgress {
 public:
  virtual ~CopyProgress() = default;
  virtual bool Advance(std::uint64_t done, std::uint64_t total) = 0;
  // Told as the copy begins its compare; the Advance calls after it count the bytes read
  // back from 0 again, up to their own total.
  virtual void Enter(CopyPhase) {}
};

// One copy, ready to be run with the progress it is to report to; it touches nothing
// but its two files, so it may run on another thread.
using CopyJob = std::function<OsStatus(CopyProgress*)>;

// Runs copies for the layers above, which decide where a copy runs and who watches it (a
// window keeps painting while another thread copies; a terminal shows a line).
class CopyRunner {
 public:
  virtual ~CopyRunner() = default;
  virtual OsStatus Run(const CopyJob& job) = 0;
};

}  // namespace platform
