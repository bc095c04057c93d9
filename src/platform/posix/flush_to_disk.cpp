#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_copy.h"

namespace platform {

OsStatus FlushToDisk(const std::string& path) {
  // fsync works on a descriptor opened for reading, so a read-only file can be flushed
  // without touching its mode.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return OsStatus::Failed("open", errno);
  OsStatus status;
  // EINVAL: a file system that has nothing to synchronise (it writes through anyway).
  if (::fsync(fd) != 0 && errno != EINVAL) status = OsStatus::Failed("fsync", errno);
  if (::close(fd) != 0 && status.ok()) status = OsStatus::Failed("close", errno);
  return status;
}

}  // namespace platform
