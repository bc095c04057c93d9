#include "platform/posix/os_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <csignal>

namespace platform::posix {
namespace {

// The calls whose declared form differs from the entry's: variadic ones, and those
// with a type of their own.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int OpenAt(int folder, const char* path, int flags) { return ::openat(folder, path, flags); }
int Fcntl(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
int Ioctl(int fd, unsigned long request, int argument) { return ::ioctl(fd, request, argument); }
// The mode of the name itself, a link never followed: glibc refuses a link with
// EOPNOTSUPP. Where /proc is not mounted (a bare chroot) glibc cannot change any mode this
// way and says EOPNOTSUPP for every file; there the name is looked at once more and, being
// no link, changed with the plain call.
int ChmodNoFollow(const char* path, mode_t mode) {
  if (::fchmodat(AT_FDCWD, path, mode, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  if (errno != EOPNOTSUPP) return -1;
  struct stat st;
  if (::lstat(path, &st) != 0) return -1;
  if (S_ISLNK(st.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  return ::chmod(path, mode);
}
int Kill(unsigned long processId, int signal) {
  return ::kill(static_cast<pid_t>(processId), signal);
}
int RenameAt2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

// A write beyond the process's file-size limit raises SIGXFSZ, whose default action
// ends the process without a word, a partial file left behind. Ignored, the write fails
// with EFBIG instead and is reported like a full disk. Every file operation comes
// through this table, so it is set before the first write of any front end.
bool FileSizeLimitFailsWrites() {
  std::signal(SIGXFSZ, SIG_IGN);
  return true;
}

}  // namespace

OsCalls& Os() {
  [[maybe_unused]] static const bool limitFailsWrites = FileSizeLimitFailsWrites();
  static OsCalls calls{
      {"open", OpenFile, -1, CallEffect::kOpens},
      {"openat", OpenAt, -1, CallEffect::kOpens},
      {"close", ::close, -1, CallEffect::kCloses},
      {"read", ::read, -1},
      {"write", ::write, -1},
      {"fsync", ::fsync, -1},
      {"ftruncate", ::ftruncate, -1},
      {"lseek", ::lseek, static_cast<off_t>(-1)},
      {"stat", ::stat, -1},
      {"lstat", ::lstat, -1},
      {"fstat", ::fstat, -1},
      {"fstatat", ::fstatat, -1},
      {"fchmod", ::fchmod, -1},
      {"fchown", ::fchown, -1},
      {"llistxattr", ::llistxattr, -1},
      {"lgetxattr", ::lgetxattr, -1},
      {"fsetxattr", ::fsetxattr, -1},
      {"fremovexattr", ::fremovexattr, -1},
      {"chmod", ChmodNoFollow, -1},
      {"futimens", ::futimens, -1},
      {"mkdir", ::mkdir, -1},
      {"unlink", ::unlink, -1},
      {"rmdir", ::rmdir, -1},
      {"rename", ::rename, -1},
      {"link", ::link, -1},
      {"renameat2", RenameAt2, -1},
      {"realpath", ::realpath, nullptr},
      {"opendir", ::opendir, nullptr},
      {"fdopendir", ::fdopendir, nullptr},
      {"fcntl", Fcntl, -1},
      {"flock", ::flock, -1},
      {"ioctl", Ioctl, -1},
      {"copy_file_range", ::copy_file_range, -1},
      {"kill", Kill, -1},
  };
  return calls;
}

}  // namespace platform::posix

namespace platform::seam {

void MakeTheTable() { posix::Os(); }

void KillThisProcess() {
  for (;;) ::raise(SIGKILL);
}

}  // namespace platform::seam
