#include "platform/file_copy.h"

#ifdef __linux__
#include <linux/fs.h>
#endif

#include <cstdint>
#include <vector>

#include "platform/file_primitives.h"
#include "platform/posix/os_calls.h"

namespace platform {
namespace {

using posix::Os;
using primitives::OpenFile;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The destination must be a new file or a writable one that is not the source itself:
// truncating the source would destroy the only copy. Root may write anything, so the
// read-only mark is judged from the mode bits.
OsStatus CheckDestination(const std::string& to, const struct stat& source) {
  struct stat st;
  if (Os().stat(to.c_str(), &st) != 0) {
    if (errno == ENOENT) return OsStatus::Ok();
    return posix::LastError("stat");
  }
  if (SameFile(st, source)) return OsStatus::Failed("copy onto itself", EINVAL);
  if (S_ISDIR(st.st_mode)) return OsStatus::Failed("open", EISDIR);
  if ((st.st_mode & 0222) == 0) return OsStatus::Failed("copy onto a read-only file", EACCES);
  return OsStatus::Ok();
}

// Tells the watcher, if any, how far the copy has come; false once it asks to stop.
class Reporter {
 public:
  Reporter(CopyProgress* progress, std::uint64_t total) : progress_(progress), total_(total) {}
  bool Advance(std::uint64_t bytes) {
    done_ += bytes;
    return progress_ == nullptr || progress_->Advance(done_, total_);
  }
  OsStatus Cancelled() const { return OsStatus::Failed(OsFailure::kCancelled, "copy", ECANCELED); }

 private:
  CopyProgress* progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

// Chunks of a size that keeps a watcher told several times a second. The buffer serves
// copies between file systems (a share and the local disk) at a network's rate; the
// kernel's copy runs within one file system, where 64 MiB take a few tens of
// milliseconds and a dozen calls per GiB cost nothing next to the data.
constexpr std::size_t kBufferChunk = 1 << 20;
constexpr std::size_t kKernelChunk = 64 << 20;

// Copies from the descriptors' current offsets to the end of the input.
OsStatus CopyByReadWrite(int in, OpenFile& out, Reporter& reporter) {
  std::vector<char> buffer(kBufferChunk);
  for (;;) {
    ssize_t got = Os().read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return posix::LastError("read");
    }
    if (got == 0) return OsStatus::Ok();
    OsStatus written = out.Write(std::string_view(buffer.data(), static_cast<size_t>(got)));
    if (!written) return written;
    if (!reporter.Advance(static_cast<std::uint64_t>(got))) return reporter.Cancelled();
  }
}

#ifdef __linux__
// Errors by which copy_file_range says it cannot serve this pair of files (another file
// system, a file system without support, an old kernel); the plain loop can.
bool KernelCopyUnsupported(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Moves the data inside the kernel where it can, else through a buffer. Both offsets
// advance together, so the loop can take over after a partial kernel copy.
OsStatus CopyContent(int in, OpenFile& out, Reporter& reporter, std::uint64_t size) {
  const int outFd = static_cast<int>(out.native());
  // A reflink shares the extents: no data moves at all. Any refusal just means this
  // file system (or this pair of files) offers none.
  if (Os().ioctl(outFd, FICLONE, in) == 0) {
    reporter.Advance(size);  // done at once: nothing left to stop
    return OsStatus::Ok();
  }
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint only; its result is moot
  for (;;) {
    ssize_t copied = Os().copy_file_range(in, nullptr, outFd, nullptr, kKernelChunk, 0);
    if (copied > 0) {
      if (!reporter.Advance(static_cast<std::uint64_t>(copied))) return reporter.Cancelled();
      continue;
    }
    if (copied == 0) return OsStatus::Ok();
    if (errno == EINTR) continue;
    if (KernelCopyUnsupported(errno)) return CopyByReadWrite(in, out, reporter);
    return posix::LastError("copy_file_range");
  }
}
#else
// Reflinks and copy_file_range are Linux's; elsewhere the data goes through a buffer.
OsStatus CopyContent(int in, OpenFile& out, Reporter& reporter, std::uint64_t) {
  return CopyByReadWrite(in, out, reporter);
}
#endif

OsStatus ApplyStatus(int out, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  if (Os().futimens(out, times) != 0) {
    return OsStatus::Failed(OsFailure::kStatusNotApplied, "futimens", errno);
  }
  if (Os().fchmod(out, source.st_mode & 07777) != 0) {
    return OsStatus::Failed(OsFailure::kStatusNotApplied, "fchmod", errno);
  }
  return OsStatus::Ok();
}

OsStatus Copy(const std::string& from, const std::string& to, CopyProgress* progress) {
  // Looked at before opening: opening a fifo for reading would wait for a writer.
  struct stat source;
  if (Os().stat(from.c_str(), &source) != 0) return posix::LastError("stat");
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  OpenFile in(Os().open(from.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (!in.valid()) return posix::LastError("open");
  const int inFd = static_cast<int>(in.native());
  // The status of the file actually opened, taken before reading changes its access time.
  if (Os().fstat(inFd, &source) != 0) return posix::LastError("fstat");
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  if (OsStatus status = CheckDestination(to, source); !status) return status;
  // Created private; it receives the source's bits once the content is in.
  OpenFile out(Os().open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!out.valid()) return posix::LastError("open");

  const auto size = static_cast<std::uint64_t>(source.st_size);
  Reporter reporter(progress, size);
  if (!reporter.Advance(0)) return reporter.Cancelled();
  if (OsStatus status = CopyContent(inFd, out, reporter, size); !status) return status;
  if (OsStatus status = ApplyStatus(static_cast<int>(out.native()), source); !status) return status;
  return out.Close();
}

}  // namespace

OsStatus CopyFileWithStatus(const std::string& from, const std::string& to,
                            CopyProgress* progress) {
  return Copy(from, to, progress).On(to);
}

}  // namespace platform
