// The single-instance marker on POSIX: an exclusive flock on a file of the user's own.
// The kernel drops the lock when the process ends, however it ends, so a killed
// instance never leaves it stuck. The lock file itself is never removed: removing it
// would let a second process lock a fresh file while the first still holds the old one.

#include "platform/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

struct InstanceGuard::Handle {
  int fd = -1;
};

namespace {

bool IsOurFolder(const char* path) {
  struct stat st;
  return path != nullptr && path[0] == '/' && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == getuid();
}

// The per-user runtime folder where it is ours; else a name in /tmp that carries the
// user id.
std::string LockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsOurFolder(runtime)) return std::string(runtime) + "/ruduvive.lock";
  return "/tmp/ruduvive-" + std::to_string(getuid()) + ".lock";
}

// Opens the lock file without following a link planted in its place, and accepts it
// only as a regular file of our own.
int OpenLockFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

InstanceGuard::InstanceGuard() {
  int fd = OpenLockFile(LockPath());
  if (fd < 0) return;  // kUnguarded
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    handle_ = std::make_unique<Handle>();
    handle_->fd = fd;
    state_ = State::kOnlyInstance;
    return;
  }
  state_ = (errno == EWOULDBLOCK) ? State::kAnotherRunning : State::kUnguarded;
  close(fd);
}

InstanceGuard::~InstanceGuard() {
  if (handle_ && handle_->fd >= 0) close(handle_->fd);
}

}  // namespace platform
