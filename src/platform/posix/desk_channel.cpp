#include "platform/posix/desk_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// A message larger than this is no start's list of files.
constexpr std::size_t kLongestMessage = 1 << 20;
// How long the desk waits for the rest of a message once its sender has connected.
constexpr int kSenderStallMs = 2000;
// How often, and how far apart, a start tries a desk that is still starting up.
constexpr int kConnectTries = 50;
constexpr long kConnectPauseNs = 100L * 1000 * 1000;

bool IsOurFolder(const char* path) {
  struct stat st;
  return path != nullptr && path[0] == '/' && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == getuid();
}

// The folder that only this user may enter, made where missing. Empty when something
// else stands there: a folder of another user, or one that others may enter.
std::string ChannelFolder(OsStatus& status) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = IsOurFolder(runtime)
                                 ? std::string(runtime) + "/ruduvive"
                                 : "/tmp/ruduvive-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    status = OsStatus::Failed("mkdir", errno).On(folder);
    return {};
  }
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) {
    status = OsStatus::Failed("lstat", errno).On(folder);
    return {};
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
    status = OsStatus::Failed("lstat", EPERM).On(folder);
    return {};
  }
  return folder;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerIsThisUser(int fd) {
  ucred peer = {};
  socklen_t length = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

std::vector<std::string> SplitAtNuls(const std::string& message) {
  std::vector<std::string> files;
  std::size_t start = 0;
  for (std::size_t end; (end = message.find('\0', start)) != std::string::npos; start = end + 1) {
    if (end > start) files.push_back(message.substr(start, end - start));
  }
  return files;
}

// The whole message, or nothing when it breaks off, stalls or grows too large.
std::optional<std::string> ReadMessage(int fd) {
  std::string message;
  char buffer[4096];
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    const int polled = poll(&ready, 1, kSenderStallMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return message;
    message.append(buffer, static_cast<std::size_t>(got));
    if (message.size() > kLongestMessage) return std::nullopt;
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

DeskChannel::DeskChannel() {
  const std::string folder = ChannelFolder(status_);
  if (folder.empty()) return;
  socketPath_ = folder + "/desk.socket";
  sockaddr_un address;
  if (!FillAddress(socketPath_, address)) {
    status_ = OsStatus::Failed("bind", ENAMETOOLONG).On(socketPath_);
    return;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    status_ = OsStatus::Failed("socket", errno);
    return;
  }
  // Only an earlier desk of this user, now gone, can have left a socket here.
  unlink(socketPath_.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    status_ = OsStatus::Failed("bind", errno).On(socketPath_);
    close(fd);
    return;
  }
  listener_ = fd;
}

DeskChannel::~DeskChannel() {
  if (listener_ < 0) return;
  close(listener_);
  unlink(socketPath_.c_str());
}

std::vector<std::string> DeskChannel::Receive() {
  if (listener_ < 0) return {};
  const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return {};
  std::optional<std::string> message;
  if (PeerIsThisUser(fd)) message = ReadMessage(fd);
  close(fd);
  return message ? SplitAtNuls(*message) : std::vector<std::string>{};
}

OsStatus HandToRunningDesk(const std::vector<std::string>& files) {
  OsStatus status;
  const std::string folder = ChannelFolder(status);
  if (folder.empty()) return status;
  sockaddr_un address;
  const std::string path = folder + "/desk.socket";
  if (!FillAddress(path, address)) return OsStatus::Failed("connect", ENAMETOOLONG).On(path);

  std::string message;
  for (const std::string& file : files) message += file + '\0';
  for (int attempt = 1;; ++attempt) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return OsStatus::Failed("socket", errno);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (!PeerIsThisUser(fd)) {
        close(fd);
        return OsStatus::Failed("connect", EPERM).On(path);
      }
      const bool sent = WriteAll(fd, message) && shutdown(fd, SHUT_WR) == 0;
      const int error = errno;
      close(fd);
      return sent ? OsStatus::Ok() : OsStatus::Failed("send", error).On(path);
    }
    const int error = errno;
    close(fd);
    // The desk holds the guard but may not listen yet: it starts up.
    const bool mayStillStart = error == ENOENT || error == ECONNREFUSED;
    if (!mayStillStart || attempt == kConnectTries) {
      return OsStatus::Failed("connect", error).On(path);
    }
    const timespec pause = {0, kConnectPauseNs};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace platform
