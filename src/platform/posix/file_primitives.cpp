// The POSIX steps of the portable file algorithms.

#include "platform/file_primitives.h"

#include <algorithm>
#include <cerrno>

#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform::primitives {

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (valid()) posix::Os().close(static_cast<int>(handle_));
    handle_ = other.handle_;
    other.handle_ = kInvalid;
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (valid()) posix::Os().close(static_cast<int>(handle_));
}

OsStatus OpenFile::Write(std::string_view bytes) {
  const int fd = static_cast<int>(handle_);
  while (!bytes.empty()) {
    ssize_t written = posix::Os().write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return posix::LastError("write");
    }
    if (written == 0) return OsStatus::Failed("write", ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return OsStatus::Ok();
}

OsStatus OpenFile::Flush() {
  // EINVAL: a file system that has nothing to synchronise (it writes through anyway).
  if (posix::Os().fsync(static_cast<int>(handle_)) != 0 && errno != EINVAL) {
    return posix::LastError("fsync");
  }
  return OsStatus::Ok();
}

// Linux releases the descriptor even when close() is interrupted, and reports a lost
// write as EIO, not EINTR; so only other errors count.
OsStatus OpenFile::Close() {
  int fd = static_cast<int>(handle_);
  handle_ = kInvalid;
  if (posix::Os().close(fd) != 0 && errno != EINTR) return posix::LastError("close");
  return OsStatus::Ok();
}

// The target is looked at without following a link: a link, a FIFO or a device in the
// file's place is refused like a folder, so that a save never writes, nor clears a
// temporary, anywhere but beside the path it was given, and never waits on a FIFO.
Target InspectTarget(const std::string& requestedPath) {
  Target target;
  target.path = requestedPath;
  struct stat st;
  target.exists = posix::Os().lstat(target.path.c_str(), &st) == 0;
  if (!target.exists) return target;
  target.bits = st.st_mode & 07777;
  if (S_ISDIR(st.st_mode)) {
    target.refusal = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    target.refusal = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
  } else if ((st.st_mode & 0222) == 0) {
    target.refusal = EACCES;  // judged by the bits: root may write anything
  }
  return target;
}

// A name that begins with a dot is what hides a file here.
OpenFile CreateNew(const std::string& path, int& error, bool /*hidden*/) {
  int fd = posix::Os().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  error = fd < 0 ? errno : 0;
  return OpenFile(fd);
}

OsStatus OpenEmptied(const std::string& path, OpenFile& file) {
  int fd = posix::Os().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return OsStatus::Failed(OsFailure::kOpen, "open", errno);
  file = OpenFile(fd);
  return OsStatus::Ok();
}

OsStatus OpenAtEnd(const std::string& path, OpenFile& file, std::uint64_t& size) {
  int fd = posix::Os().open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return OsStatus::Failed(OsFailure::kOpen, "open", errno);
  file = OpenFile(fd);
  struct stat st;
  if (posix::Os().fstat(fd, &st) != 0) return posix::LastError("fstat");
  if (!S_ISREG(st.st_mode)) return OsStatus::Failed(OsFailure::kOpen, "open", EINVAL);
  size = static_cast<std::uint64_t>(st.st_size);
  return OsStatus::Ok();
}

OsStatus CutBack(OpenFile& file, std::uint64_t size) {
  if (posix::Os().ftruncate(static_cast<int>(file.native()), static_cast<off_t>(size)) != 0) {
    return posix::LastError("ftruncate");
  }
  return OsStatus::Ok();
}

OsStatus KeepBits(OpenFile& file, const Target& target) {
  if (posix::Os().fchmod(static_cast<int>(file.native()), target.bits) != 0) {
    return posix::LastError("fchmod");
  }
  return OsStatus::Ok();
}

OsStatus RenameOver(const std::string& from, const std::string& to) {
  if (posix::Os().rename(from.c_str(), to.c_str()) != 0) return posix::LastError("rename");
  return OsStatus::Ok();
}

NamedAnew NameAnew(const std::string& from, const std::string& to, int& error) {
  if (posix::Os().link(from.c_str(), to.c_str()) == 0) return NamedAnew::kNamed;
  error = errno;
  switch (error) {
    case EEXIST: return NamedAnew::kTaken;
    case EPERM:
    case ENOSYS:
    case EOPNOTSUPP:
    case EMLINK:
    case EXDEV: return NamedAnew::kUnsupported;
    default: return NamedAnew::kFailed;
  }
}

// The folder's rights decide, not the file's bits.
void RemoveEvenIfReadOnly(const std::string& path) { posix::Os().unlink(path.c_str()); }

void FlushFolderOf(const std::string& path) {
  std::string folder = FolderPart(path);
  int fd = posix::Os().open(folder.empty() ? "." : folder.c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  posix::Os().fsync(fd);
  posix::Os().close(fd);
}

bool IsFolderRefusal(int error) { return error == EACCES || error == EPERM; }

// A file-size limit (EFBIG) stops a write just as a full disk does.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Most POSIX folders compare names byte for byte.
bool FoldersIgnoreCaseByDefault() { return false; }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace platform::primitives
