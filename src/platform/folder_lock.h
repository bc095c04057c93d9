#pragma once
// A lock on a working area that lasts as long as the process holds it, however the
// process ends: the marker that one desk is using the working area in that folder,
// whoever runs it and from whatever session or environment.
//
// The lock is the file kLockFileName in the folder, beside the include file and outside
// the work folder, whose names are the users' files. Only the desk's user may open it:
// POSIX: a regular file of the user's own, mode 0600, opened without following a link and
// locked with flock; it stays. Windows: hidden, opened without sharing and deleted when
// its handle closes.
//
// POSIX also takes the flock on the folder itself, which is what older desks take, so
// that an older desk started later is kept out. Anybody who may read the folder can take
// that one: held by a process of another user (or of nobody the system names) it is
// reported and passed over; held by a process of this user it is another desk. Where the
// file system locks no folder (NFS locks only descriptors open for writing), older desks
// took the lock file too.

#include <memory>
#include <optional>
#include <string>

#include "platform/os_status.h"

namespace platform {

inline constexpr char kLockFileName[] = "kuvlock.lck";

// A process that holds a lock this one could not take, as far as the system tells.
struct LockHolder {
  long pid = 0;          // 0: the system does not tell (another computer, hidden)
  std::string program;   // the process's name; empty when not told
  bool userKnown = false;
  bool sameUser = false;  // runs as the user this process runs as
  std::string user;       // the login name, or the number of a user without one
};

class FolderLock {
 public:
  enum class State { kHeld, kHeldElsewhere, kFailed };
  // Why kFailed, when no call failed but what lies under the lock file's name is not a
  // lock file the desk may use (planted there, or left by someone else).
  enum class Refusal { kNone, kLink, kNotAFile, kOthersFile };

  explicit FolderLock(const std::string& folder);  // tries once, never waits
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // kHeldElsewhere: another process holds the lock, see holder(). kFailed: the lock could
  // not be taken for another reason: refusal(), or the call given by status().
  State state() const { return state_; }
  const OsStatus& status() const { return status_; }
  Refusal refusal() const { return refusal_; }
  // kOthersFile: the user the lock file belongs to (name, or number).
  const std::string& fileOwner() const { return fileOwner_; }
  const std::string& lockFile() const { return lockFile_; }
  const LockHolder& holder() const { return holder_; }
  // kHeld, while the folder's own lock is somebody else's and is passed over.
  const std::optional<LockHolder>& folderHeldBy() const { return folderHeldBy_; }

 private:
  struct Handle;
  int LockFolderItself(const std::string& folder);
  State state_ = State::kFailed;
  OsStatus status_;
  Refusal refusal_ = Refusal::kNone;
  std::string fileOwner_;
  std::string lockFile_;
  LockHolder holder_;
  std::optional<LockHolder> folderHeldBy_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform
