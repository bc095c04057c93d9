#pragma once
// The channel by which a later start of the window hands its files to the user's desk
// that already runs: a local socket in a folder of the user's own (0700, in the runtime
// folder, else in /tmp under a name with the user id). The desk only takes what a
// process of its own user sends; a start only hands over to a socket of its own user.
// A message is the paths, each ended by a NUL byte, until the sender closes.

#include <string>
#include <vector>

#include "platform/os_status.h"

namespace platform {

class DeskChannel {
 public:
  // Listens from here to the destructor; the single-instance guard must be held, as the
  // socket of an earlier desk (killed, so it could not remove it) is replaced.
  DeskChannel();
  ~DeskChannel();
  DeskChannel(const DeskChannel&) = delete;
  DeskChannel& operator=(const DeskChannel&) = delete;

  // Not listening: the folder is not the user's alone, or the socket could not be made.
  bool listening() const { return listener_ >= 0; }
  const OsStatus& status() const { return status_; }
  // Readable when a start waits to hand over its files; for the toolkit to watch.
  int descriptor() const { return listener_; }

  // The files of one start that waits, read whole; empty when none waits, or when the
  // sender is not of this user. Never blocks for long: a sender that stalls is dropped.
  std::vector<std::string> Receive();

 private:
  int listener_ = -1;
  std::string socketPath_;
  OsStatus status_;
};

// Hands the files to the desk that runs for this user. Failed when no desk of this user
// listens (none runs, or it is still starting up and does not within a few seconds).
OsStatus HandToRunningDesk(const std::vector<std::string>& files);

}  // namespace platform
