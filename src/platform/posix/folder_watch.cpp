/*
 * Watches folders through one non-blocking inotify descriptor, opened in the constructor, polled
 * by WaitForChange and closed by the destructor. Without a single working watch, waiting becomes a
 * plain sleep that reports no change.
 */
#include "platform/folder_watch.h"

#include <poll.h>
#include <stdint.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <thread>

namespace platform {

struct FolderWatch::Handles {
  int inotify = -1;
  bool watching = false;
};

FolderWatch::FolderWatch(const std::vector<std::string>& folders)
    : handles_(std::make_unique<Handles>()) {
  handles_->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (handles_->inotify < 0) return;
  constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
  for (const std::string& folder : folders) {
    // IN_ONLYDIR refuses a path that is no folder; one successful watch is enough for polling.
    if (inotify_add_watch(handles_->inotify, folder.c_str(), kChanges | IN_ONLYDIR) >= 0) {
      handles_->watching = true;
    }
  }
}

FolderWatch::~FolderWatch() {
  if (handles_->inotify >= 0) close(handles_->inotify);
}

bool FolderWatch::WaitForChange(std::chrono::milliseconds upTo) {
  if (!handles_->watching) {
    std::this_thread::sleep_for(upTo);
    return false;
  }
  pollfd ready{handles_->inotify, POLLIN, 0};
  // A signal cuts the wait short, as the caller wants for Ctrl-C.
  if (poll(&ready, 1, static_cast<int>(upTo.count())) <= 0) return false;
  // Empties the queue, so that a burst counts as one change and old events do not wake the next
  // poll.
  char events[4096];
  bool changed = false;
  while (read(handles_->inotify, events, sizeof events) > 0) changed = true;
  return changed;
}

}  // namespace platform
