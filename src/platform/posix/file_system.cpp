// Folders and whole files on POSIX. Every write and every close is checked, and the
// first error is the one reported.

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

OsStatus LastError(const char* call) { return OsStatus::Failed(call, errno); }

OsStatus WriteAll(int fd, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError("write");
    }
    if (written == 0) return OsStatus::Failed("write", ENOSPC);  // no progress: no room
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return OsStatus::Ok();
}

// A failed close() of a written file is a failed write (the data may not be on disk).
OsStatus CloseChecked(int fd) {
  if (close(fd) != 0 && errno != EINTR) return LastError("close");
  return OsStatus::Ok();
}

// "dir/name" -> "dir/"; "name" -> "" (the current directory).
std::string FolderPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One fixed name per target, so that a temporary left by a crash is found and replaced
// by the next save instead of piling up.
std::string TemporaryFor(const std::string& path) {
  return FolderPart(path) + "." + NamePart(path) + ".tmp";
}

// Once the rename has been made the new content is in place; flushing the folder only
// makes the rename itself durable, and some file systems refuse it, so its failure is
// not a failure of the replacement.
void FlushFolderOf(const std::string& path) {
  std::string folder = FolderPart(path);
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes the temporary completely and durably; the descriptor is closed in every case.
OsStatus FillTemporary(int fd, const std::string& bytes, const struct stat* target) {
  OsStatus status = WriteAll(fd, bytes);
  if (status && target != nullptr && fchmod(fd, target->st_mode & 07777) != 0) {
    status = LastError("fchmod");
  }
  if (status && fsync(fd) != 0) status = LastError("fsync");
  OsStatus closed = CloseChecked(fd);
  return status ? closed : status;
}

// A link is followed, as writing the file in place would: the file it leads to is
// replaced and the link stays.
std::string FileBehindLinks(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;  // a dangling link is replaced by the file
  std::string target = resolved;
  free(resolved);
  return target;
}

}  // namespace

bool CreateFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

OsStatus RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) != 0) return LastError("unlink");
  return OsStatus::Ok();
}

bool CanOpenForReading(const std::string& path) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the caller.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // A folder opens for reading on POSIX but is no file to read.
  bool isFile = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return isFile;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return content;
}

OsStatus WriteFileInPlace(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return LastError(kOpenFileCall);
  OsStatus status = WriteAll(fd, bytes);
  OsStatus closed = CloseChecked(fd);
  return status ? closed : status;
}

OsStatus ReplaceFileAtomically(const std::string& requestedPath, const std::string& bytes) {
  const std::string path = FileBehindLinks(requestedPath);
  struct stat target;
  bool targetExists = stat(path.c_str(), &target) == 0;
  if (targetExists && S_ISDIR(target.st_mode)) return OsStatus::Failed(kOpenFileCall, EISDIR);
  // A target that nobody may write stays as it is, as it would where the file is
  // rewritten in place; judged by the bits because root may write anything.
  if (targetExists && (target.st_mode & 0222) == 0) {
    return OsStatus::Failed(kOpenFileCall, EACCES);
  }

  std::string temporary = TemporaryFor(path);
  unlink(temporary.c_str());  // a temporary left by an earlier crash
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A folder that lets us write the file but create nothing beside it: refusing
    // would stop every save where rewriting in place has always worked.
    int error = errno;
    bool folderRefused = error == EACCES || error == EPERM;
    if (folderRefused && targetExists) {
      OsStatus inPlace = WriteFileInPlace(path, bytes);
      if (inPlace || FailedAtOpen(inPlace)) return inPlace;
      return OsStatus::Failed(kRewriteInPlaceCall, inPlace.error);
    }
    if (error == ENOSPC || error == EDQUOT) return OsStatus::Failed(kCreateTemporaryCall, error);
    return OsStatus::Failed(kOpenFileCall, error);
  }

  OsStatus status = FillTemporary(fd, bytes, targetExists ? &target : nullptr);
  if (status && rename(temporary.c_str(), path.c_str()) != 0) status = LastError("rename");
  if (!status) {
    unlink(temporary.c_str());
    return status;
  }
  FlushFolderOf(path);
  return OsStatus::Ok();
}

}  // namespace platform
