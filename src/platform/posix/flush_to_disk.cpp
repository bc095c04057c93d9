#include "platform/flush_to_disk.h"

#include "platform/file_primitives.h"
#include "platform/posix/os_calls.h"

namespace platform {

OsStatus FlushToDisk(const std::string& path) {
  // fsync works on a descriptor opened for reading, so a read-only file can be flushed
  // without touching its mode.
  int fd = posix::Os().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return posix::LastError("open").On(path);
  primitives::OpenFile file(fd);
  OsStatus status = file.Flush();
  OsStatus closed = file.Close();
  return (status ? closed : status).On(path);
}

}  // namespace platform
