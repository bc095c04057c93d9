#include "platform/file_mode.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>

#include "platform/posix/os_calls.h"

namespace platform {
namespace {

using posix::Os;

constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The process's umask, read without changing it where Linux shows it: umask() can only
// be read by setting it, which would briefly change it for every thread.
mode_t CurrentUmask() {
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned value = 0;
    if (std::sscanf(line.c_str(), "Umask: %o", &value) == 1) return value & 0777;
  }
#endif
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// The name itself is changed, never a file a link under it leads to.
OsStatus ChangeMode(const std::string& path, const std::function<mode_t(mode_t)>& newMode) {
  struct stat st;
  if (Os().lstat(path.c_str(), &st) != 0) return posix::LastError("lstat").On(path);
  if (S_ISLNK(st.st_mode)) return OsStatus::Failed("chmod of a link", ELOOP).On(path);
  mode_t mode = st.st_mode & 07777;
  mode_t wanted = newMode(mode);
  if (wanted == mode) return OsStatus::Ok();
  if (Os().chmod(path.c_str(), wanted) != 0) return posix::LastError("chmod").On(path);
  return OsStatus::Ok();
}

mode_t WithoutWrite(mode_t mode) { return mode & ~kAllWrite; }

// Write for whoever may read, within the umask. The owner always gets write: a file
// made writable that still carries the read-only mark would contradict the caller.
mode_t WithWrite(mode_t mode) {
  mode_t readersWrite = (mode & (S_IRGRP | S_IROTH)) >> 1;
  return mode | S_IWUSR | (readersWrite & ~CurrentUmask());
}

}  // namespace

OsStatus SetReadOnly(const std::string& path) { return ChangeMode(path, WithoutWrite); }

OsStatus SetWritable(const std::string& path) { return ChangeMode(path, WithWrite); }

OsStatus SetWritableAs(const std::string& path, const std::string& model) {
  struct stat st;
  if (Os().stat(model.c_str(), &st) != 0 || (st.st_mode & kAllWrite) == 0) {
    return SetWritable(path);
  }
  const mode_t takenWrite = st.st_mode & kAllWrite;
  return ChangeMode(path, [takenWrite](mode_t mode) { return mode | takenWrite; });
}

bool IsWritable(const std::string& path) {
  struct stat st;
  return Os().stat(path.c_str(), &st) == 0 && (st.st_mode & kAllWrite) != 0;
}

}  // namespace platform
