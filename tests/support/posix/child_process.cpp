#include "support/posix/child_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace ruduvive::testing {
namespace {

// Starts argv with its standard output on a pipe; returns the pid, -1 on failure.
pid_t SpawnWithOutputPipe(const std::vector<std::string>& argv, int* readEnd) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 puts on
  // standard output does not inherit the flag and stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or reading would never reach end of file after the
  // child has ended.
  close(fds[1]);
  if (error != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << strerror(error);
    close(fds[0]);
    return -1;
  }
  *readEnd = fds[0];
  return pid;
}

// Reads until end of file, or until `until` has been seen; a generous guard keeps a
// stuck child from hanging the test (it is not a measure of speed).
std::string ReadOutput(int fd, const std::string& until) {
  std::string output;
  char buffer[256];
  // The whole output is searched each time, so a marker split over two reads ("rea", then "dy\n")
  // is still found. An empty `until` reads to end of file.
  while (until.empty() || output.find(until) == std::string::npos) {
    pollfd p = {fd, POLLIN, 0};
    // The 30 seconds apply to each wait for data, not to the whole output; on a timeout the text
    // read so far is returned.
    if (poll(&p, 1, 30000) <= 0) break;
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer, static_cast<size_t>(got));
  }
  return output;
}

}  // namespace

std::vector<std::string> AsNobody(std::vector<std::string> argv) {
  std::vector<std::string> command = {"setpriv", "--reuid=65534", "--regid=65534",
                                      "--clear-groups"};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

// With ">>" the script reads: exec 3>>"$1" && echo ready && exec sleep 600. The second "sh" fills
// $0, which makes the path $1. A failed open prints no "ready".
std::vector<std::string> HoldOpen(const std::string& path, const std::string& redirection) {
  // exec keeps one process, so stopping it closes the file; the path travels as an
  // argument, never inside the script.
  return {"sh", "-c", "exec 3" + redirection + "\"$1\" && echo ready && exec sleep 600", "sh",
          path};
}

std::vector<std::string> HoldFlock(const std::string& path) {
  return {"/usr/bin/python3", "-c",
          "import fcntl, os, sys, time\n"
          "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
          "fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
          "print('ready', flush=True)\n"
          "time.sleep(600)\n",
          path};
}

ReadyChild::ReadyChild(const std::vector<std::string>& argv) {
  int output = -1;
  pid_ = SpawnWithOutputPipe(argv, &output);
  if (pid_ < 0) return;
  ready_ = ReadOutput(output, "ready\n").find("ready\n") != std::string::npos;
  close(output);
}

ReadyChild::~ReadyChild() { Stop(); }

void ReadyChild::Stop() {
  // Makes a second Stop harmless, and matters for a child that never started: kill with pid -1
  // would signal every process it may reach.
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int status;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

std::string RunForOutput(const std::vector<std::string>& argv) {
  int output = -1;
  pid_t pid = SpawnWithOutputPipe(argv, &output);
  if (pid < 0) return "not started";
  // Output is drained before the wait, since a child that fills the pipe would block and never
  // end. Exit status 3 gives "exit 3", death by a signal "exit -1".
  std::string text = ReadOutput(output, "");
  close(output);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void ExecInChild(const std::string& program, std::vector<std::string> arguments) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
  // the parent.
  _exit(121);
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t ForkHolder(const std::function<bool()>& take) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t holder = fork();
  if (holder == 0) {
    char state = take() ? 'y' : 'n';
    if (write(ready[1], &state, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  // Without this close, a child that died before writing its byte would leave the read below
  // waiting instead of at end of file.
  close(ready[1]);
  char state = 0;
  const bool holds = read(ready[0], &state, 1) == 1 && state == 'y';
  close(ready[0]);
  if (holds) return holder;
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  return -1;
}

}  // namespace ruduvive::testing
