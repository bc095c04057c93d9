// Handing files to the desktop on POSIX. Programs are started with an argument vector
// (posix_spawnp), never through a shell, so no character of a path can change what is
// run.

#include "platform/shell_open.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/path_rules.h"

extern char** environ;

namespace platform {
namespace {

// How long the desktop portal may take to answer the chooser request.
constexpr int kPortalTimeoutSeconds = 5;

// An absolute path, so that a path beginning with '-' is never read as an option.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string current = CurrentDirectory();
  if (current.empty()) return {};
  return current.back() == '/' ? current + path : current + "/" + path;
}

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

pid_t WaitFor(pid_t pid, int* status) {
  pid_t result;
  do {
    result = waitpid(pid, status, 0);
  } while (result < 0 && errno == EINTR);
  return result;
}

// Starts the program with its standard streams on /dev/null, in a session of its own,
// and without waiting for it: an intermediate child starts it and ends at once, so the
// program is never our child (no zombie, no wait) and nothing it prints reaches our
// streams. True when the program was started.
bool StartDetached(std::vector<std::string> arguments) {
  // Everything that allocates is prepared before the fork: the child of a threaded
  // process may only start the program and end.
  std::vector<char*> argv = ArgumentVector(arguments);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(&attributes);
#ifdef POSIX_SPAWN_SETSID
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
#endif
  pid_t middle = fork();
  if (middle == 0) {
    pid_t program;
    int error = posix_spawnp(&program, argv[0], &actions, &attributes, argv.data(), environ);
    _exit(error == 0 ? 0 : 1);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (middle < 0) return false;
  int status = 0;
  if (WaitFor(middle, &status) != middle) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program with its standard output on a pipe and returns what it printed, or
// nothing when it did not end within the time limit (it is then killed).
bool RunCapturingOutput(std::vector<std::string> arguments, int timeoutSeconds,
                        std::string* output) {
  std::vector<char*> argv = ArgumentVector(arguments);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (error != 0) {
    close(pipeFds[0]);
    return false;
  }

  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  bool ended = false;
  char buffer[512];
  for (;;) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    long leftMs = timeoutSeconds * 1000L - elapsedMs;
    if (leftMs <= 0) break;
    pollfd readable{pipeFds[0], POLLIN, 0};
    int ready = poll(&readable, 1, static_cast<int>(leftMs));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = true;
      break;
    }
    output->append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  WaitFor(pid, &status);
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string FileUri(const std::string& absolutePath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : absolutePath) {
    if (IsUnreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0F];
    }
  }
  return uri;
}

}  // namespace

bool ShellOpen(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  std::string absolute = Absolute(path);
  if (absolute.empty()) return false;
  return StartDetached({"xdg-open", absolute});
}

bool ShellOpenWithChooser(const std::string& absolutePath) {
  if (absolutePath.empty() || absolutePath[0] != '/') return false;
  // Each argument is a GVariant text; the URI is percent-encoded, so it holds no quote.
  std::string output;
  bool answered = RunCapturingOutput(
      {"gdbus", "call", "--session", "--timeout", std::to_string(kPortalTimeoutSeconds),
       "--dest", "org.freedesktop.portal.Desktop", "--object-path",
       "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.OpenURI.OpenURI",
       "''", "'" + FileUri(absolutePath) + "'", "{'ask': <true>}"},
      kPortalTimeoutSeconds + 1, &output);
  return answered && output.find("objectpath") != std::string::npos;
}

}  // namespace platform
