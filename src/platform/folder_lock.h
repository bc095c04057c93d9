#pragma once
// A lock on a folder that lasts as long as the process holds it, however the process
// ends: the marker that one desk is using the working area in that folder, whoever runs
// it and from whatever session or environment.
//
// POSIX: an exclusive flock on the folder itself, so there is no file that could be
// planted, removed or owned by somebody else. Where the file system refuses that for a
// folder (NFS locks only descriptors open for writing), every desk there locks the file
// kLockFileName in the folder instead, which stays. Windows: kLockFileName, hidden,
// opened without sharing and deleted when its handle closes.

#include <memory>
#include <string>

#include "platform/os_status.h"

namespace platform {

inline constexpr char kLockFileName[] = "kuvlock.lck";

class FolderLock {
 public:
  enum class State { kHeld, kHeldElsewhere, kFailed };

  explicit FolderLock(const std::string& folder);  // tries once, never waits
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // kHeldElsewhere: another process holds the lock. kFailed: the lock could not be
  // taken for another reason, given by status().
  State state() const { return state_; }
  const OsStatus& status() const { return status_; }

 private:
  struct Handle;
  State state_ = State::kFailed;
  OsStatus status_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform
