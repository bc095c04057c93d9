// Folders and whole files on POSIX. Writing whole files is portable (replace_file.cpp).

#include "platform/file_system.h"

#include <algorithm>

#include <dirent.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>
#include <string_view>

#include "platform/posix/os_calls.h"

namespace platform {

using posix::Os;

bool CreateFolder(const std::string& path) { return Os().mkdir(path.c_str(), 0777) == 0; }

NewFolder CreateNewFolder(const std::string& path) {
  if (Os().mkdir(path.c_str(), 0777) == 0) return NewFolder::kCreated;
  return errno == EEXIST ? NewFolder::kNameTaken : NewFolder::kFailed;
}

OsStatus RemoveFile(const std::string& path) {
  if (Os().unlink(path.c_str()) != 0) return posix::LastError("unlink").On(path);
  return OsStatus::Ok();
}

OsStatus RemoveEmptyFolder(const std::string& path) {
  if (Os().rmdir(path.c_str()) != 0) return posix::LastError("rmdir").On(path);
  return OsStatus::Ok();
}

bool CanOpenForReading(const std::string& path) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the caller.
  int fd = Os().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st;
  // A folder opens for reading on POSIX but is no file to read.
  bool isFile = Os().fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  Os().close(fd);
  return isFile;
}

std::optional<std::vector<std::string>> ListFolder(const std::string& folder) {
  DIR* dir = Os().opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const bool broke = errno != 0;
  closedir(dir);
  if (broke) return std::nullopt;
  return names;
}

std::optional<std::string> ReadWholeFile(const std::string& path, OsStatus* failure) {
  const auto failed = [&](const char* call, int error) -> std::optional<std::string> {
    if (failure != nullptr) *failure = OsStatus::Failed(OsFailure::kOpen, call, error).On(path);
    return std::nullopt;
  };
  // Not through a link, and without waiting for a writer where a FIFO stands.
  int fd = Os().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return failed("open", errno);
  std::string content;
  struct stat st;
  if (Os().fstat(fd, &st) != 0) {
    const int error = errno;
    Os().close(fd);
    return failed("fstat", error);
  }
  if (!S_ISREG(st.st_mode)) {
    Os().close(fd);
    return failed("open", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  // Read straight into the text, sized to the file and grown if the file grows meanwhile.
  constexpr std::size_t kGrowth = 65536;
  std::size_t filled = 0;
  content.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  for (;;) {
    if (filled == content.size()) content.resize(content.size() + kGrowth);
    ssize_t got = Os().read(fd, content.data() + filled, content.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Os().close(fd);
      return failed("read", error);
    }
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  Os().close(fd);
  return content;
}

namespace {

// The first `maxBytes` of the file, or its last ones `atEnd`.
SmallFile ReadPartOfFile(const std::string& path, std::size_t maxBytes, bool atEnd) {
  SmallFile file;
  int fd = Os().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) {
    // ELOOP: a link stands under the name.
    file.kind = errno == ENOENT || errno == ENOTDIR ? SmallFile::Kind::kMissing
                : errno == ELOOP                    ? SmallFile::Kind::kNotAFile
                                                    : SmallFile::Kind::kUnreadable;
    return file;
  }
  struct stat st;
  if (Os().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Os().close(fd);
    file.kind = SmallFile::Kind::kNotAFile;
    return file;
  }
  file.ownedByCurrentUser = st.st_uid == geteuid();
  const auto size = static_cast<std::size_t>(st.st_size);
  const bool skipsStart = atEnd && size > maxBytes;
  if (skipsStart && Os().lseek(fd, static_cast<off_t>(size - maxBytes), SEEK_SET) < 0) {
    Os().close(fd);
    return {SmallFile::Kind::kUnreadable, {}, false, file.ownedByCurrentUser};
  }
  // Room for what the file holds now and one byte more, which tells that it grew.
  file.bytes.resize(std::min(maxBytes, static_cast<std::size_t>(size)) + 1);
  std::size_t got = 0;
  while (got < file.bytes.size()) {
    ssize_t part = Os().read(fd, file.bytes.data() + got, file.bytes.size() - got);
    if (part == 0) break;
    if (part < 0) {
      if (errno == EINTR) continue;
      Os().close(fd);
      return {SmallFile::Kind::kUnreadable, {}, false, file.ownedByCurrentUser};
    }
    got += static_cast<std::size_t>(part);
  }
  Os().close(fd);
  file.cut = skipsStart || got > maxBytes;
  file.bytes.resize(std::min(got, maxBytes));
  file.kind = SmallFile::Kind::kRead;
  return file;
}

}  // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  return ReadPartOfFile(path, maxBytes, false);
}

SmallFile ReadEndOfFile(const std::string& path, std::size_t maxBytes) {
  return ReadPartOfFile(path, maxBytes, true);
}

namespace {

// A regular file opened for reading, never through a link nor waiting on a FIFO; -1 else.
int OpenRegularForReading(const std::string& path) {
  int fd = Os().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  struct stat st;
  if (Os().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Os().close(fd);
    return -1;
  }
  return fd;
}

// Fills `buffer` but at the end of the file; the bytes read, -1 on an error.
ssize_t ReadFull(int fd, char* buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    ssize_t got = Os().read(fd, buffer + filled, size - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(filled);
}

}  // namespace

bool SameContent(const std::string& a, const std::string& b) {
  int first = OpenRegularForReading(a);
  if (first < 0) return false;
  int second = OpenRegularForReading(b);
  if (second < 0) {
    Os().close(first);
    return false;
  }
  static constexpr std::size_t kChunk = 65536;
  std::vector<char> one(kChunk), other(kChunk);
  bool same = true;
  for (;;) {
    ssize_t gotOne = ReadFull(first, one.data(), kChunk);
    ssize_t gotOther = ReadFull(second, other.data(), kChunk);
    if (gotOne < 0 || gotOne != gotOther ||
        std::memcmp(one.data(), other.data(), static_cast<std::size_t>(gotOne)) != 0) {
      same = false;
      break;
    }
    if (gotOne == 0) break;
  }
  Os().close(first);
  Os().close(second);
  return same;
}

}  // namespace platform
