// The copy of file_copy.h on POSIX: a temporary filled by a reflink, the kernel's copy or
// a buffer, given the source's status, renamed over the destination.

#ifdef __linux__
#include <linux/fs.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content_hash.h"
#include "platform/file_primitives.h"
#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform::primitives {
namespace {

using posix::Os;

// The bits a copy may carry: permissions only. A setuid file of another user copied by
// a root desk would otherwise become a root-owned setuid program.
constexpr mode_t kCopiedModeBits = 0777;
// Attempts at a temporary name before the folder counts as refusing one.
constexpr int kTemporaryAttempts = 100;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What lies at the destination, looked at without following a link: a link, or any
// other entry that is no folder, is replaced by the copy, never written through.
struct Destination {
  bool exists = false;
  struct stat st {};
  bool regular() const { return exists && S_ISREG(st.st_mode); }
};

OsStatus InspectDestination(const std::string& to, const struct stat& source,
                            const CopyPlan& plan, Destination& destination) {
  if (Os().lstat(to.c_str(), &destination.st) != 0) {
    if (errno == ENOENT) return OsStatus::Ok();
    return posix::LastError("lstat");
  }
  destination.exists = true;
  const struct stat& st = destination.st;
  // Another name of the source: replacing it would gain nothing and confuse its owner.
  if (SameFile(st, source)) return OsStatus::Failed("copy onto itself", EINVAL);
  if (S_ISDIR(st.st_mode)) return OsStatus::Failed("open", EISDIR);
  // Root may write anything, so the read-only mark is judged from the mode bits.
  if (!plan.replaceMarked && destination.regular() && (st.st_mode & 0222) == 0) {
    return OsStatus::Failed("copy onto a read-only file", EACCES);
  }
  return OsStatus::Ok();
}

// Created private and exclusively: O_EXCL never follows a link, and a name in use (a
// leftover, or a file of somebody else's) is left alone for the next attempt's name.
OsStatus CreateTemporary(const std::string& to, std::string& path, OpenFile& file) {
  for (int attempt = 1; attempt <= kTemporaryAttempts; ++attempt) {
    path = CopyTemporaryFor(to, CopyWriter(), attempt);
    int fd = Os().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file = OpenFile(fd);
      return OsStatus::Ok();
    }
    if (errno != EEXIST) return posix::LastError("open");
  }
  return OsStatus::Failed("open", EEXIST);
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
  std::uint64_t total() const { return total_; }

 private:
  CopyProgress* progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

// The source's fingerprint, taken from the bytes the copy reads through its buffer. Bytes
// that the kernel moved (a reflink, copy_file_range) never pass through it: the print is
// then incomplete, and the compare reads the source once more, mostly from the cache the
// kernel's copy has just filled. Within one file system that costs a read of the
// source; between two (a share and the local disk) the kernel refuses to copy, so the
// buffer runs and the print comes free.
struct SourcePrint {
  ContentHash hash;
  bool complete = true;
};

// Chunks of a size that keeps a watcher told several times a second. The buffer serves
// copies between file systems (a share and the local disk) at a network's rate; the
// kernel's copy runs within one file system, where 64 MiB take a few tens of
// milliseconds and a dozen calls per GiB cost nothing next to the data.
constexpr std::size_t kBufferChunk = 1 << 20;
constexpr std::size_t kKernelChunk = 64 << 20;

// A buffer for a file of `size` bytes: a small file gets one of its own size, which the
// heap hands out again for the next, where a chunk of 1 MiB would be mapped, zeroed and
// unmapped for every file of a drop of thousands. A file that grew since its size was
// taken still goes through whole, in more reads.
std::vector<char> BufferFor(std::uint64_t size) {
  constexpr std::uint64_t kSmallest = 4096;
  return std::vector<char>(
      static_cast<std::size_t>(std::clamp<std::uint64_t>(size, kSmallest, kBufferChunk)));
}

// Everything from the descriptors' current offsets on.
constexpr std::uint64_t kToTheEnd = UINT64_MAX;

// Copies `length` bytes, or up to the end of the input, from the descriptors' current
// offsets; both advance together. The bytes read go into `print`, where given.
OsStatus CopyByReadWrite(int in, OpenFile& out, Reporter& reporter, std::uint64_t length,
                         SourcePrint* print) {
  std::vector<char> buffer = BufferFor(std::min(length, reporter.total()));
  while (length > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
    ssize_t got = Os().read(in, buffer.data(), wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return posix::LastError("read");
    }
    if (got == 0) return OsStatus::Ok();
    const std::string_view chunk(buffer.data(), static_cast<size_t>(got));
    if (print != nullptr) print->hash.Add(chunk);
    OsStatus written = out.Write(chunk);
    if (!written) return written;
    length -= static_cast<std::uint64_t>(got);
    if (!reporter.Advance(static_cast<std::uint64_t>(got))) return reporter.Cancelled();
  }
  return OsStatus::Ok();
}

#ifdef __linux__
// Errors by which copy_file_range says it cannot serve this pair of files (another file
// system, a file system without support, an old kernel); the plain loop can.
bool KernelCopyUnsupported(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Moves `length` bytes (or up to the end) inside the kernel where it can, else through a
// buffer. Both offsets advance together, so the loop can take over after a partial kernel
// copy; once the kernel has refused this pair of files, the loop serves every later
// range. What the kernel moves leaves the print incomplete (SourcePrint).
class RangeCopy {
 public:
  RangeCopy(int in, OpenFile& out, Reporter& reporter, SourcePrint* print)
      : in_(in), out_(out), reporter_(reporter), print_(print) {}

  OsStatus Copy(std::uint64_t length) {
    const int outFd = static_cast<int>(out_.native());
    while (kernel_ && length > 0) {
      const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length, kKernelChunk));
      ssize_t copied = Os().copy_file_range(in_, nullptr, outFd, nullptr, chunk, 0);
      if (copied > 0) {
        if (print_ != nullptr) print_->complete = false;
        length -= static_cast<std::uint64_t>(copied);
        if (!reporter_.Advance(static_cast<std::uint64_t>(copied))) return reporter_.Cancelled();
        continue;
      }
      if (copied == 0) return OsStatus::Ok();
      if (errno == EINTR) continue;
      if (!KernelCopyUnsupported(errno)) return posix::LastError("copy_file_range");
      kernel_ = false;
    }
    return length > 0 ? CopyByReadWrite(in_, out_, reporter_, length, print_) : OsStatus::Ok();
  }

 private:
  int in_;
  OpenFile& out_;
  Reporter& reporter_;
  SourcePrint* print_;
  bool kernel_ = true;
};

// A reflink shares the extents, holes and all: no data moves. Any refusal just means
// this file system (or this pair of files) offers none.
bool Reflinked(int in, OpenFile& out) {
  return Os().ioctl(static_cast<int>(out.native()), FICLONE, in) == 0;
}
#else
// Reflinks and copy_file_range are Linux's; elsewhere the data goes through a buffer.
class RangeCopy {
 public:
  RangeCopy(int in, OpenFile& out, Reporter& reporter, SourcePrint* print)
      : in_(in), out_(out), reporter_(reporter), print_(print) {}
  OsStatus Copy(std::uint64_t length) {
    return CopyByReadWrite(in_, out_, reporter_, length, print_);
  }

 private:
  int in_;
  OpenFile& out_;
  Reporter& reporter_;
  SourcePrint* print_;
};

bool Reflinked(int, OpenFile&) { return false; }
#endif

OsStatus SeekTo(int fd, std::uint64_t offset) {
  if (Os().lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return posix::LastError("lseek");
  return OsStatus::Ok();
}

// Whether the source has holes: fewer blocks on the disk than its size needs, and a
// hole before its end where the file system can say so. A file system that cannot say
// has no holes to keep. The input's offset is back at the start either way.
OsStatus FindHoles(int in, const struct stat& source, bool& holes) {
  holes = false;
  const auto size = static_cast<std::uint64_t>(source.st_size);
  if (static_cast<std::uint64_t>(source.st_blocks) * 512 >= size) return OsStatus::Ok();
  off_t hole = Os().lseek(in, 0, SEEK_HOLE);
  if (hole < 0) return OsStatus::Ok();
  holes = static_cast<std::uint64_t>(hole) < size;
  return SeekTo(in, 0);
}

// Only the data of a file with holes is copied, extent by extent, each at its own
// offset, and the copy is cut to the source's size: the kernel's copy and the loop would
// write every hole out as zeros (a file of a few blocks on the disk would fill gigabytes).
// The watcher counts a hole as done once the copy has passed it, and the fingerprint
// counts it as the zeros it reads back as.
OsStatus CopyDataExtents(int in, OpenFile& out, Reporter& reporter, std::uint64_t size,
                         SourcePrint* print) {
  const int outFd = static_cast<int>(out.native());
  RangeCopy range(in, out, reporter, print);
  auto passHole = [&](std::uint64_t length) {
    if (print != nullptr) print->hash.AddZeros(length);
    return reporter.Advance(length);
  };
  std::uint64_t at = 0;
  while (at < size) {
    off_t data = Os().lseek(in, static_cast<off_t>(at), SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    if (data < 0) return posix::LastError("lseek");
    off_t hole = Os().lseek(in, data, SEEK_HOLE);
    if (hole < 0) return posix::LastError("lseek");
    const auto start = std::min<std::uint64_t>(static_cast<std::uint64_t>(data), size);
    const auto end = std::min<std::uint64_t>(static_cast<std::uint64_t>(hole), size);
    if (!passHole(start - at)) return reporter.Cancelled();
    if (OsStatus status = SeekTo(in, start); !status) return status;
    if (OsStatus status = SeekTo(outFd, start); !status) return status;
    if (OsStatus status = range.Copy(end - start); !status) return status;
    at = end;
  }
  if (!passHole(size - at)) return reporter.Cancelled();
  if (Os().ftruncate(outFd, static_cast<off_t>(size)) != 0) return posix::LastError("ftruncate");
  return OsStatus::Ok();
}

OsStatus CopyContent(int in, OpenFile& out, Reporter& reporter, const struct stat& source,
                     SourcePrint* print) {
  const auto size = static_cast<std::uint64_t>(source.st_size);
  if (Reflinked(in, out)) {
    if (print != nullptr) print->complete = false;
    reporter.Advance(size);  // done at once: nothing left to stop
    return OsStatus::Ok();
  }
  bool holes = false;
  if (OsStatus status = FindHoles(in, source, holes); !status) return status;
  if (holes) return CopyDataExtents(in, out, reporter, size, print);
#ifdef __linux__
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint only; its result is moot
#endif
  RangeCopy range(in, out, reporter, print);
  return range.Copy(kToTheEnd);
}

// Where a file's POSIX ACL is kept.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The old file's extended attributes go onto the new one, all but its ACL, which
// GiveExactAccess gives. An attribute this user may not set (a trusted or security one)
// is left behind: the content counts more than a label on it.
void KeepExtendedAttributes(const std::string& oldFile, int out) {
  ssize_t size = Os().llistxattr(oldFile.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<size_t>(size));
  size = Os().llistxattr(oldFile.c_str(), names.data(), names.size());
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(strlen(&names[at])) + 1) {
    const char* name = &names[at];
    if (strcmp(name, kAccessAcl) == 0) continue;
    ssize_t length = Os().lgetxattr(oldFile.c_str(), name, nullptr, 0);
    if (length < 0) continue;
    std::vector<char> value(static_cast<size_t>(length));
    length = Os().lgetxattr(oldFile.c_str(), name, value.data(), value.size());
    if (length >= 0) Os().fsetxattr(out, name, value.data(), static_cast<size_t>(length), 0);
  }
}

// A file without an ACL, or a file system without ACLs.
bool HoldsNoAcl(int error) { return error == ENODATA || error == EOPNOTSUPP; }

// The ACL of the file, empty where it has none.
OsStatus ReadAcl(const std::string& path, std::vector<char>& acl) {
  acl.clear();
  ssize_t length = Os().lgetxattr(path.c_str(), kAccessAcl, nullptr, 0);
  if (length < 0 && HoldsNoAcl(errno)) return OsStatus::Ok();
  if (length < 0) return posix::LastError("lgetxattr");
  acl.resize(static_cast<size_t>(length));
  length = Os().lgetxattr(path.c_str(), kAccessAcl, acl.data(), acl.size());
  if (length < 0) return posix::LastError("lgetxattr");
  acl.resize(static_cast<size_t>(length));
  return OsStatus::Ok();
}

// The temporary was made under the folder's default ACL, where the folder has one: left
// on, it would let the copy be read or written by whomever that default names, as soon as
// the mode gives the group bits. The copy gets exactly the replaced file's ACL, or none,
// and a copy that cannot be given it fails rather than go out wider. Before the mode is
// set, which then sets the ACL's mask from the group bits as on any file.
OsStatus GiveExactAccess(int out, const std::vector<char>& acl) {
  if (acl.empty()) {
    if (Os().fremovexattr(out, kAccessAcl) != 0 && !HoldsNoAcl(errno)) {
      return posix::LastError("fremovexattr");
    }
    return OsStatus::Ok();
  }
  if (Os().fsetxattr(out, kAccessAcl, acl.data(), acl.size(), 0) != 0) {
    return posix::LastError("fsetxattr");
  }
  return OsStatus::Ok();
}

// The old file's owner and group, where this user may give them (root: always; others:
// a group they belong to); otherwise the copy stays this user's, as any new file would.
void KeepOwner(const struct stat& old, int out) {
  if (Os().fchown(out, old.st_uid, old.st_gid) != 0) {
    Os().fchown(out, static_cast<uid_t>(-1), old.st_gid);
  }
}

// Last, after anything that could change them: the owner change clears setuid bits and
// an ACL sets group bits.
OsStatus ApplyStatus(int out, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  if (Os().fchmod(out, source.st_mode & kCopiedModeBits) != 0) return posix::LastError("fchmod");
  if (Os().futimens(out, times) != 0) return posix::LastError("futimens");
  return OsStatus::Ok();
}

OsStatus FillTemporary(int in, const struct stat& source, const std::string& to,
                       const Destination& destination, const CopyPlan& plan, OpenFile& out,
                       SourcePrint* print) {
  const int outFd = static_cast<int>(out.native());
  Reporter reporter(plan.progress, static_cast<std::uint64_t>(source.st_size));
  if (!reporter.Advance(0)) return reporter.Cancelled();
  if (OsStatus status = CopyContent(in, out, reporter, source, print); !status) return status;
  // A work copy or a snapshot carries no ACL: neither the source's nor its folder's.
  std::vector<char> acl;
  const bool keepPlace = plan.keepPlace && destination.regular();
  if (keepPlace) {
    if (OsStatus status = ReadAcl(to, acl); !status) return status;
    KeepExtendedAttributes(to, outFd);
  }
  if (OsStatus status = GiveExactAccess(outFd, acl); !status) return status;
  if (keepPlace) KeepOwner(destination.st, outFd);
  if (OsStatus status = ApplyStatus(outFd, source); !status) return status;
  // Only pages that are on the disk can be dropped from the cache for the read-back.
  if (plan.durable || plan.verify == Verify::kFromShare) {
    if (OsStatus status = out.Flush(); !status) return status;
  }
  return out.Close();
}

OsStatus Differs() { return OsStatus::Failed(OsFailure::kDiffers, "compare", EIO); }

// Reads up to `buffer.size()` bytes, fewer only at the end of the file.
OsStatus ReadFull(int fd, std::vector<char>& buffer, std::size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    ssize_t now = Os().read(fd, buffer.data() + got, buffer.size() - got);
    if (now < 0 && errno == EINTR) continue;
    if (now < 0) return posix::LastError("read");
    if (now == 0) break;
    got += static_cast<std::size_t>(now);
  }
  return OsStatus::Ok();
}

// The temporary read back, compared with the source's whole print.
OsStatus CompareWithPrint(int back, const ContentHash& print, Reporter& reporter) {
  std::vector<char> buffer = BufferFor(reporter.total());
  ContentHash stored;
  for (std::size_t got = 1; got > 0;) {
    if (OsStatus status = ReadFull(back, buffer, got); !status) return status;
    stored.Add(std::string_view(buffer.data(), got));
    if (!reporter.Advance(got)) return reporter.Cancelled();
  }
  return stored.Value() == print.Value() ? OsStatus::Ok() : Differs();
}

// The temporary read back beside the source read again from its start, chunk against
// chunk: where the kernel copied, both must be read anyway, and comparing the bytes
// costs less than fingerprinting them.
OsStatus CompareWithSource(int back, int in, Reporter& reporter) {
  if (OsStatus status = SeekTo(in, 0); !status) return status;
  std::vector<char> stored = BufferFor(reporter.total()), original = BufferFor(reporter.total());
  for (std::size_t got = 1; got > 0;) {
    std::size_t expected = 0;
    if (OsStatus status = ReadFull(in, original, expected); !status) return status;
    if (OsStatus status = ReadFull(back, stored, got); !status) return status;
    if (got != expected || std::memcmp(stored.data(), original.data(), got) != 0) return Differs();
    if (!reporter.Advance(got)) return reporter.Cancelled();
  }
  return OsStatus::Ok();
}

// Reads the written temporary back through a descriptor of its own and compares it with
// the source. The temporary must still be the file that was written: its folder may be
// shared with others. From the share, its pages are dropped from this machine's cache
// first, so the read asks the file system for what it stored; where the system ignores
// the hint, the read still comes through a new open, which a network file system
// revalidates. The read leaves the access time that the copy was given.
OsStatus CompareTemporary(int in, const std::string& temporary, const struct stat& written,
                          const CopyPlan& plan, const SourcePrint& print,
                          const struct stat& source) {
  const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  bool touchesAccessTime = true;
#ifdef O_NOATIME
  // Only the file's owner (or root) may read without touching its access time, and a
  // share may name another owner for what this user wrote (a fixed owner, or the server's
  // own): then the read goes without, and the access time is put back after the compare
  // where the share allows it.
  fd = Os().open(temporary.c_str(), flags | O_NOATIME, 0);
  touchesAccessTime = fd < 0 && errno == EPERM;
  if (touchesAccessTime) fd = Os().open(temporary.c_str(), flags, 0);
#else
  fd = Os().open(temporary.c_str(), flags, 0);
#endif
  OpenFile back(fd);
  if (!back.valid()) return posix::LastError("open");
  struct stat st;
  if (Os().fstat(fd, &st) != 0) return posix::LastError("fstat");
  if (!SameFile(st, written)) return Differs();
#ifdef __linux__
  if (plan.verify == Verify::kFromShare) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  if (plan.progress != nullptr) plan.progress->Enter(CopyPhase::kComparing);
  Reporter reporter(plan.progress, static_cast<std::uint64_t>(st.st_size));
  if (!reporter.Advance(0)) return reporter.Cancelled();
  const OsStatus compared = print.complete ? CompareWithPrint(fd, print.hash, reporter)
                                          : CompareWithSource(fd, in, reporter);
  // As far as the share lets this user: the access time is no part of the content.
  if (compared && touchesAccessTime) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    Os().futimens(fd, times);
  }
  return compared;
}

}  // namespace

OsStatus CopyWithPlan(const std::string& from, const std::string& to, const CopyPlan& plan) {
  // Looked at before opening: opening a fifo for reading would wait for a writer.
  struct stat source;
  if (Os().stat(from.c_str(), &source) != 0) return posix::LastError("stat");
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  // A link swapped in after the look is not followed either.
  OpenFile in(Os().open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
  if (!in.valid()) return posix::LastError("open");
  const int inFd = static_cast<int>(in.native());
  // The status of the file actually opened, taken before reading changes its access time.
  if (Os().fstat(inFd, &source) != 0) return posix::LastError("fstat");
  if (!S_ISREG(source.st_mode)) return OsStatus::Failed("copy of a non-regular file", EINVAL);

  Destination destination;
  if (OsStatus status = InspectDestination(to, source, plan, destination); !status) return status;
  std::string temporary;
  OpenFile out;
  if (OsStatus status = CreateTemporary(to, temporary, out); !status) return status;

  struct stat written {};
  if (plan.verify != Verify::kNo && Os().fstat(static_cast<int>(out.native()), &written) != 0) {
    OsStatus failed = posix::LastError("fstat");
    Os().unlink(temporary.c_str());
    return failed;
  }
  SourcePrint print;
  SourcePrint* fingerprint = plan.verify != Verify::kNo ? &print : nullptr;
  OsStatus status = FillTemporary(inFd, source, to, destination, plan, out, fingerprint);
  if (status && fingerprint != nullptr) {
    status = CompareTemporary(inFd, temporary, written, plan, print, source);
  }
  if (status && Os().rename(temporary.c_str(), to.c_str()) != 0) status = posix::LastError("rename");
  if (!status) {
    Os().unlink(temporary.c_str());
    return status;
  }
  if (plan.durable) FlushFolderOf(to);
  return OsStatus::Ok();
}

}  // namespace platform::primitives
