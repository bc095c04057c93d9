#include "platform/file_copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

// Closes the descriptor on every path out; Close() reports the error of a written file.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Linux releases the descriptor even when close() is interrupted, and reports a lost
  // write as EIO, not EINTR; so only other errors count.
  OsStatus Close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return OsStatus::Failed("close", errno);
    return OsStatus::Ok();
  }

 private:
  int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The destination must be a new file or a writable one that is not the source itself:
// truncating the source would destroy the only copy. Root may write anything, so the
// read-only mark is judged from the mode bits.
OsStatus CheckDestination(const std::string& to, const struct stat& source) {
  struct stat st;
  if (stat(to.c_str(), &st) != 0) {
    if (errno == ENOENT) return OsStatus::Ok();
    return OsStatus::Failed("stat", errno);
  }
  if (SameFile(st, source)) return OsStatus::Failed("copy onto itself", EINVAL);
  if (S_ISDIR(st.st_mode)) return OsStatus::Failed("open", EISDIR);
  if ((st.st_mode & 0222) == 0) return OsStatus::Failed("copy onto a read-only file", EACCES);
  return OsStatus::Ok();
}

// Writes the whole buffer, going on after short writes and interruptions.
OsStatus WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return OsStatus::Failed("write", errno);
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return OsStatus::Ok();
}

// Copies from the descriptors' current offsets to the end of the input.
OsStatus CopyByReadWrite(int in, int out) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return OsStatus::Failed("read", errno);
    }
    if (got == 0) return OsStatus::Ok();
    if (OsStatus status = WriteAll(out, buffer.data(), static_cast<size_t>(got)); !status)
      return status;
  }
}

// Errors by which copy_file_range says it cannot serve this pair of files (another file
// system, a file system without support, an old kernel); the plain loop can.
bool KernelCopyUnsupported(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Moves the data inside the kernel where it can, else through a buffer. Both offsets
// advance together, so the loop can take over after a partial kernel copy.
OsStatus CopyContent(int in, int out) {
  // A reflink shares the extents: no data moves at all. Any refusal just means this
  // file system (or this pair of files) offers none.
  if (::ioctl(out, FICLONE, in) == 0) return OsStatus::Ok();
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint only; its result is moot
  for (;;) {
    ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (copied > 0) continue;
    if (copied == 0) return OsStatus::Ok();
    if (errno == EINTR) continue;
    if (KernelCopyUnsupported(errno)) return CopyByReadWrite(in, out);
    return OsStatus::Failed("copy_file_range", errno);
  }
}

OsStatus ApplyStatus(int out, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  if (::futimens(out, times) != 0) return OsStatus::Failed("futimens", errno);
  if (::fchmod(out, source.st_mode & 07777) != 0) return OsStatus::Failed("fchmod", errno);
  return OsStatus::Ok();
}

}  // namespace

OsStatus CopyFileWithStatus(const std::string& from, const std::string& to) {
  // Looked at before opening: opening a fifo for reading would wait for a writer.
  struct stat source;
  if (stat(from.c_str(), &source) != 0) return OsStatus::Failed("stat", errno);
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return OsStatus::Failed("open", errno);
  // The status of the file actually opened, taken before reading changes its access time.
  if (::fstat(in.get(), &source) != 0) return OsStatus::Failed("fstat", errno);
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  if (OsStatus status = CheckDestination(to, source); !status) return status;
  // Created private; it receives the source's bits once the content is in.
  Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!out.valid()) return OsStatus::Failed("open", errno);

  if (OsStatus status = CopyContent(in.get(), out.get()); !status) return status;
  if (OsStatus status = ApplyStatus(out.get(), source); !status) return status;
  return out.Close();
}

}  // namespace platform
