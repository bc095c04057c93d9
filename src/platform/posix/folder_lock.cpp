#include "platform/folder_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform {

using posix::Os;

struct FolderLock::Handle {
  int lockFile = -1;
  int folder = -1;  // -1 where the file system locks no folder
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

std::string UserName(uid_t uid) {
  std::vector<char> buffer(4096);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

// The pid that /proc/locks gives for the flock on the file `st` describes: the process
// that took it. 0 when none is listed (a lock taken on another computer, or in another pid
// namespace, which the kernel shows as 0).
long FlockHolderPid(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, type, mode, access, file;
    long pid = 0;
    if (!(fields >> number >> type)) continue;
    if (type == "->") continue;  // a waiter, not a holder
    if (type != "FLOCK" || !(fields >> mode >> access >> pid >> file)) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (major == major(st.st_dev) && minor == minor(st.st_dev) && inode == st.st_ino) {
      return pid > 0 ? pid : 0;
    }
  }
  return 0;
}

// Who holds the flock on `fd`'s file: the process from /proc/locks, its name and user
// from /proc/PID/status where this process may read them.
LockHolder HolderOf(int fd) {
  LockHolder holder;
  struct stat st;
  if (Os().fstat(fd, &st) != 0) return holder;
  holder.pid = FlockHolderPid(st);
  if (holder.pid == 0) return holder;
  std::ifstream status("/proc/" + std::to_string(holder.pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "Name:") {
      std::getline(fields >> std::ws, holder.program);
    } else if (key == "Uid:") {
      uid_t real = 0, effective = 0;
      if (fields >> real >> effective) {
        holder.userKnown = true;
        holder.sameUser = effective == geteuid();
        holder.user = UserName(effective);
      }
    }
  }
  return holder;
}

// The lock file may only be a regular file of this user's, which nobody else may open;
// one left with wider rights is narrowed before it is locked. A link is never followed,
// and a fifo never waited on.
int OpenLockFile(const std::string& path, FolderLock::Refusal* refusal, uid_t* owner) {
  int fd = Os().open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat st;
  if (fd < 0) {
    const int error = errno;
    if (Os().lstat(path.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        *refusal = FolderLock::Refusal::kLink;
      } else if (!S_ISREG(st.st_mode)) {
        *refusal = FolderLock::Refusal::kNotAFile;
      } else if (st.st_uid != geteuid()) {
        *refusal = FolderLock::Refusal::kOthersFile;
        *owner = st.st_uid;
      }
    }
    errno = error;
    return -1;
  }
  if (Os().fstat(fd, &st) != 0) {
    const int error = errno;
    Os().close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    *refusal = S_ISREG(st.st_mode) ? FolderLock::Refusal::kOthersFile
                                   : FolderLock::Refusal::kNotAFile;
    *owner = st.st_uid;
    Os().close(fd);
    return -1;
  }
  if ((st.st_mode & 077) != 0 && Os().fchmod(fd, 0600) != 0) {
    const int error = errno;
    Os().close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

// The kernel drops both locks with their descriptors, however the process ends.
FolderLock::FolderLock(const std::string& folder) : lockFile_(JoinPath(folder, kLockFileName)) {
  uid_t owner = 0;
  const int lockFile = OpenLockFile(lockFile_, &refusal_, &owner);
  if (lockFile < 0) {
    if (refusal_ == Refusal::kOthersFile) fileOwner_ = UserName(owner);
    if (refusal_ == Refusal::kNone) status_ = OsStatus::Failed("open", errno).On(lockFile_);
    return;
  }
  if (const int error = LockExclusively(lockFile); error != 0) {
    if (error == EWOULDBLOCK) {
      state_ = State::kHeldElsewhere;
      holder_ = HolderOf(lockFile);
    } else {
      status_ = OsStatus::Failed("flock", error).On(lockFile_);
    }
    Os().close(lockFile);
    return;
  }
  const int folderFd = LockFolderItself(folder);
  if (state_ != State::kHeld) {
    Os().close(lockFile);
    return;
  }
  handle_ = std::make_unique<Handle>();
  handle_->lockFile = lockFile;
  handle_->folder = folderFd;
}

// The folder's own lock, once the lock file is held: its descriptor, or -1 when it is not
// held. A descriptor opened for reading is enough for flock on most file systems; NFS
// refuses one (EBADF), and older desks there took the lock file, held already.
int FolderLock::LockFolderItself(const std::string& folder) {
  const int fd = Os().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    status_ = OsStatus::Failed("open", errno).On(folder);
    return -1;
  }
  const int error = LockExclusively(fd);
  if (error == 0) {
    state_ = State::kHeld;
    return fd;
  }
  if (error == EWOULDBLOCK) {
    LockHolder holder = HolderOf(fd);
    if (holder.sameUser) {
      state_ = State::kHeldElsewhere;  // an older desk of this user
      holder_ = holder;
    } else {
      state_ = State::kHeld;
      folderHeldBy_ = holder;
    }
  } else if (error == EBADF) {
    state_ = State::kHeld;
  } else {
    status_ = OsStatus::Failed("flock", error).On(folder);
  }
  Os().close(fd);
  return -1;
}

FolderLock::~FolderLock() {
  if (!handle_) return;
  if (handle_->folder >= 0) Os().close(handle_->folder);
  Os().close(handle_->lockFile);
}

}  // namespace platform
