#include "platform/rename_probe.h"

#include <signal.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/posix/os_calls.h"

// Leases, renameat2 and /proc are Linux's: on another POSIX system nothing here could
// tell whether a file is held, and every file would count as free.
#ifndef __linux__
#error "the rename probe needs Linux: write leases, renameat2 and /proc"
#endif

// POSIX lets an open file be renamed, so a rename alone proves nothing about whether
// somebody holds the file. The probe therefore asks the kernel first (a write lease
// cannot be taken while any other descriptor is open on the file) and falls back on a
// scan of every process's descriptors where the lease is not granted to us. Only then is
// the file renamed away and back, never over an existing name.

namespace platform {
namespace {

using posix::Os;

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// ---- other processes' descriptors -------------------------------------------------

bool IsProcessId(const char* name) {
  if (*name == '\0') return false;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

enum class Holders { kNone, kSome, kUnseen };

// Whether the process is gone or has exited and waits to be reaped: such a process holds
// no descriptors, though its descriptors' folder may refuse a look for a moment (seen
// on a busy machine where processes end all the time).
bool ProcessHasEnded(int procFd, const char* pid) {
  const std::string statPath = std::string(pid) + "/stat";
  int statFd = Os().openat(procFd, statPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (statFd < 0) return errno == ENOENT || errno == ESRCH;
  char buffer[512];
  const ssize_t length = Os().read(statFd, buffer, sizeof buffer - 1);
  Os().close(statFd);
  if (length <= 0) return true;
  // The state follows the command's name, which ends at the last ')'.
  const std::string_view stat(buffer, static_cast<std::size_t>(length));
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string_view::npos || nameEnd + 2 >= stat.size()) return false;
  const char state = stat[nameEnd + 2];
  return state == 'Z' || state == 'X';
}

// kUnseen when the process's descriptors are not ours to look into.
Holders ProcessHolds(int procFd, const char* pid, FileId file) {
  std::string fdFolder = std::string(pid) + "/fd";
  int folderFd = Os().openat(procFd, fdFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    const bool refused = errno == EACCES || errno == EPERM;
    // A process that has just ended holds nothing.
    return refused && !ProcessHasEnded(procFd, pid) ? Holders::kUnseen : Holders::kNone;
  }
  DIR* fds = Os().fdopendir(folderFd);
  if (fds == nullptr) {
    Os().close(folderFd);
    return ProcessHasEnded(procFd, pid) ? Holders::kNone : Holders::kUnseen;
  }
  bool holds = false;
  while (dirent* entry = readdir(fds)) {
    struct stat st;
    if (entry->d_name[0] == '.') continue;
    if (Os().fstatat(folderFd, entry->d_name, &st, 0) == 0 && IdOf(st) == file) {
      holds = true;
      break;
    }
  }
  closedir(fds);
  return holds ? Holders::kSome : Holders::kNone;
}

// Whether any process but this one has a descriptor on the file. Without /proc nothing
// can be judged, and the file counts as held. When some process's descriptors may not
// be seen (another user's, when we are not root) and none of the others holds the
// file, the answer is kUnseen: that process may be writing it.
Holders AnotherProcessHolds(FileId file) {
  int procFd = Os().open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (procFd < 0) return Holders::kSome;
  DIR* processes = Os().fdopendir(procFd);
  if (processes == nullptr) {
    Os().close(procFd);
    return Holders::kSome;
  }
  std::string self = std::to_string(getpid());
  Holders found = Holders::kNone;
  while (dirent* entry = readdir(processes)) {
    if (!IsProcessId(entry->d_name) || self == entry->d_name) continue;
    Holders holders = ProcessHolds(procFd, entry->d_name, file);
    if (holders == Holders::kSome) {
      found = Holders::kSome;
      break;
    }
    if (holders == Holders::kUnseen) found = Holders::kUnseen;
  }
  closedir(processes);
  return found;
}

// ---- the lease test ---------------------------------------------------------------

// While a lease is held, another process's open of the file sends us SIGIO, whose
// default action ends the process. A handler somebody installed on purpose stays.
void IgnoreSigioUnlessHandled() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current = {};
    if (sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
      signal(SIGIO, SIG_IGN);
    }
  });
}

// The lease is granted only while no other descriptor is open on the file, ours
// included: the caller holds none, and the one opened here is the only one.
Holders FindHolders(const std::string& path, FileId expected) {
  IgnoreSigioUnlessHandled();
  // Non-blocking: if somebody else holds a lease, opening would wait for its break.
  int fd = Os().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
  if (fd < 0) {
    if (errno == EWOULDBLOCK) return Holders::kSome;
    return AnotherProcessHolds(expected);
  }
  struct stat st;
  FileId file = Os().fstat(fd, &st) == 0 ? IdOf(st) : expected;
  if (Os().fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    Os().fcntl(fd, F_SETLEASE, F_UNLCK);
    Os().close(fd);
    return Holders::kNone;
  }
  int error = errno;
  Os().close(fd);
  if (error == EAGAIN || error == EBUSY) return Holders::kSome;
  // Not the owner, or a file system without leases (a network mount): look for the
  // descriptors themselves.
  return AnotherProcessHolds(file);
}

// ---- renaming without replacing ---------------------------------------------------

std::string& Mark() {
  static std::string mark;
  return mark;
}

// Reserves the name with the desk's mark in it. The marked placeholder is written whole
// under a temporary and then takes the name in one step that fails where anything stands
// there, so that no kill ever leaves a part-written one, which the desk could not prove
// its own. Without a mark (nothing has named the desk yet) it is an empty file made by
// an exclusive create: left behind by a kill, it is never taken for the desk's own.
bool ReservePlaceholder(const std::string& to) {
  if (!Mark().empty()) return WriteNewFileWhole(to, PlaceholderText(Mark())).ok();
  int placeholder = Os().open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (placeholder < 0) return false;
  Os().close(placeholder);
  return true;
}

// 0, or the errno of a rename that refuses to replace.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (Os().renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

// Renames `from` to `to` only if nothing exists at `to`; a dead placeholder of the desk's
// own there is cleared first (the kernel refuses a taken name before it asks the file
// system, so this comes first on every file system). Where the file system cannot
// refuse a replacement itself, the name is first reserved with a placeholder, so the
// rename can only ever replace that placeholder.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  int error = RenameNoReplace(from, to);
  if (error == EEXIST && IsOwnPlaceholder(to) && Os().unlink(to.c_str()) == 0) {
    error = RenameNoReplace(from, to);
  }
  if (error == 0) return true;
  if (error != EINVAL && error != ENOSYS) return false;
  if (!ReservePlaceholder(to)) return false;
  if (Os().rename(from.c_str(), to.c_str()) == 0) return true;
  Os().unlink(to.c_str());
  return false;
}

}  // namespace

platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath) {
  struct stat st;
  if (Os().stat(path.c_str(), &st) != 0) return platform::ProbeResult::kInUse;
  const Holders holders = FindHolders(path, IdOf(st));
  if (holders == Holders::kSome) return platform::ProbeResult::kInUse;
  if (!RenameWithoutReplacing(path, probePath)) return platform::ProbeResult::kInUse;
  // Should the way back stay barred (a file appeared under the old name meanwhile), the
  // file stays under the probe name: replacing the newcomer would lose it.
  for (int attempt = 1; attempt <= kMoveBackTries; ++attempt) {
    if (RenameWithoutReplacing(probePath, path)) {
      return holders == Holders::kUnseen ? platform::ProbeResult::kCannotTell
                                         : platform::ProbeResult::kFree;
    }
    if (attempt < kMoveBackTries) usleep(kMoveBackPauseMilliseconds * 1000);
  }
  return platform::ProbeResult::kLeftUnderProbeName;
}

bool PutBackUnderOwnName(const std::string& probePath, const std::string& path) {
  struct stat st;
  if (Os().lstat(probePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return RenameWithoutReplacing(probePath, path);
}

void SetPlaceholderMark(const std::string& mark) { Mark() = mark; }

std::string PlaceholderText(const std::string& mark) { return "ruduvive placeholder " + mark + "\n"; }

bool IsOwnPlaceholder(const std::string& path) {
  if (Mark().empty()) return false;
  const std::string text = PlaceholderText(Mark());
  std::optional<FileIdentity> identity = ReadFileIdentity(path);
  if (!identity || identity->owner != CurrentOwner() || identity->size != text.size()) return false;
  return ReadWholeFile(path) == text;
}

}  // namespace platform
