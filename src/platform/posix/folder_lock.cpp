#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/posix/os_calls.h"

namespace platform {

using posix::Os;

struct FolderLock::Handle {
  int fd = -1;
};

// A descriptor opened for reading is enough for flock, so a folder the user may only
// read and enter can be locked as well. The kernel drops the lock with the descriptor.
FolderLock::FolderLock(const std::string& folder) {
  int fd = Os().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    status_ = posix::LastError("open").On(folder);
    return;
  }
  int result;
  do {
    result = Os().flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    status_ = OsStatus::Failed("flock", error).On(folder);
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
