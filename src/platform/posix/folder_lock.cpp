#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform {

using posix::Os;

struct FolderLock::Handle {
  int fd = -1;
};

namespace {

// Takes the lock on the descriptor without waiting; 0, or the error.
int LockExclusively(int fd) {
  int result;
  do {
    result = Os().flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// The lock file, without following a link planted in its place and without waiting on
// a fifo; only a regular file will do.
int OpenLockFile(const std::string& path) {
  int fd = Os().open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (Os().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Os().close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

// A descriptor opened for reading is enough for flock on most file systems, so a folder
// the user may only read and enter can be locked as well. The kernel drops the lock with
// the descriptor, however the process ends.
FolderLock::FolderLock(const std::string& folder) {
  std::string locked = folder;
  int fd = Os().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  int error = fd < 0 ? errno : LockExclusively(fd);
  if (fd >= 0 && error == EBADF) {
    Os().close(fd);
    locked = JoinPath(folder, kLockFileName);
    fd = OpenLockFile(locked);
    error = fd < 0 ? errno : LockExclusively(fd);
  }
  if (fd < 0) {
    status_ = OsStatus::Failed("open", error).On(locked);
    return;
  }
  if (error != 0) {
    status_ = OsStatus::Failed("flock", error).On(locked);
    state_ = error == EWOULDBLOCK ? State::kHeldElsewhere : State::kFailed;
    Os().close(fd);
    return;
  }
  handle_ = std::make_unique<Handle>();
  handle_->fd = fd;
  state_ = State::kHeld;
}

FolderLock::~FolderLock() {
  if (handle_) Os().close(handle_->fd);
}

}  // namespace platform
