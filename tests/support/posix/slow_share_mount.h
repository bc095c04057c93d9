#pragma once
// A folder served again through FUSE by tests/support/slow-share (RUDUVIVE_SLOW_SHARE),
// open to every user, at full speed unless told otherwise; `options` adds the mount's
// own (a fault of a bad share: "--corrupt-writes", "--fail-fsync", "--full-after", "1").
// Unmounted when it goes.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/posix/child_process.h"

namespace ruduvive::testing {

inline bool Mounted(const std::filesystem::path& point) {
  struct stat here, parent;
  return stat(point.c_str(), &here) == 0 && stat(point.parent_path().c_str(), &parent) == 0 &&
         here.st_dev != parent.st_dev;
}

class SlowShareMount {
 public:
  SlowShareMount(const std::filesystem::path& backing, const std::filesystem::path& point,
                 const std::vector<std::string>& options = {})
      : point_(point) {
    std::filesystem::create_directory(backing);
    std::filesystem::create_directory(point);
    chmod(backing.c_str(), 0777);
    std::vector<std::string> arguments = {RUDUVIVE_SLOW_SHARE, backing.string(), point.string(),
                                          "--rate", "1000", "--latency", "0", "--allow-other"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) ExecInChild("/usr/bin/python3", arguments);
    // Until the share is there or its server has ended (on busy cores the share's Python
    // may take long to start; a server that fails leaves mounted() false).
    int status = 0;
    while (!Mounted(point) && waitpid(pid_, &status, WNOHANG) == 0) usleep(10000);
    if (!Mounted(point)) pid_ = -1;  // ended, and reaped
  }
  // FUSE releases a closed file after close() has returned, so a plain unmount right after
  // the last close may find the mount busy: the lazy one detaches it at once, and the
  // server is then ended.
  ~SlowShareMount() {
    if (Mounted(point_)) RunForOutput({"fusermount3", "-uz", point_.string()});
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      ExitStatusOf(pid_);
    }
  }
  SlowShareMount(const SlowShareMount&) = delete;
  SlowShareMount& operator=(const SlowShareMount&) = delete;
  bool mounted() const { return Mounted(point_); }

 private:
  std::filesystem::path point_;
  pid_t pid_ = -1;
};

}  // namespace ruduvive::testing
