#pragma once
// The table of every POSIX call that the file operations make. The layer calls
// `Os().open(...)` where it would call `open(...)`; see platform/os_call.h.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/os_call.h"
#include "platform/os_status.h"

namespace platform::posix {

struct PosixCalls {
  static int LastError() { return errno; }
  static void SetLastError(int error) { errno = error; }
  static void Take(CallSubject& subject, const char* path) {
    if (subject.path.empty() && path != nullptr) subject.path = path;
  }
  static void Take(CallSubject& subject, int fd) {
    if (!subject.hasHandle && subject.path.empty()) {
      subject.handle = fd;
      subject.hasHandle = true;
    }
  }
  template <class Other>
  static void Take(CallSubject&, const Other&) {}
};

template <class Signature>
using Call = OsCall<PosixCalls, Signature>;

struct OsCalls {
  Call<int(const char*, int, mode_t)> open;
  Call<int(int, const char*, int)> openat;
  Call<int(int)> close;
  Call<ssize_t(int, void*, size_t)> read;
  Call<ssize_t(int, const void*, size_t)> write;
  Call<int(int)> fsync;
  Call<int(int, off_t)> ftruncate;
  Call<off_t(int, off_t, int)> lseek;
  Call<int(const char*, struct stat*)> stat;
  Call<int(const char*, struct stat*)> lstat;
  Call<int(int, struct stat*)> fstat;
  Call<int(int, const char*, struct stat*, int)> fstatat;
  Call<int(int, mode_t)> fchmod;
  Call<int(int, uid_t, gid_t)> fchown;
  Call<ssize_t(const char*, char*, size_t)> llistxattr;
  Call<ssize_t(const char*, const char*, void*, size_t)> lgetxattr;
  Call<int(int, const char*, const void*, size_t, int)> fsetxattr;
  Call<int(int, const char*)> fremovexattr;
  Call<int(const char*, mode_t)> chmod;
  Call<int(int, const struct timespec*)> futimens;
  Call<int(const char*, mode_t)> mkdir;
  Call<int(const char*)> unlink;
  Call<int(const char*)> rmdir;
  Call<int(const char*, const char*)> rename;
  Call<int(const char*, const char*)> link;
  Call<int(int, const char*, int, const char*, unsigned)> renameat2;
  Call<char*(const char*, char*)> realpath;
  Call<DIR*(const char*)> opendir;
  Call<DIR*(int)> fdopendir;
  Call<int(int, int, int)> fcntl;  // the commands that take an int argument
  Call<int(int, int)> flock;
  Call<int(int, unsigned long, int)> ioctl;  // the requests that take a descriptor
  Call<ssize_t(int, loff_t*, int, loff_t*, size_t, unsigned)> copy_file_range;
  // Signal 0 only: whether the process is there. The id is no descriptor, so its type
  // keeps the seam from taking it for one.
  Call<int(unsigned long, int)> kill;
};

OsCalls& Os();

// errno of the last call, with the name of the call for messages.
inline OsStatus LastError(const char* call) { return OsStatus::Failed(call, errno); }

}  // namespace platform::posix
