#pragma once
// Real child processes for the tests: one that holds a file open until it is stopped,
// one-shot commands whose output is wanted, and the parts of a hand-made fork and exec.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace ruduvive::testing {

// The command line that runs `argv` as the unprivileged user 65534 (root ignores
// permissions and may take leases on any file).
std::vector<std::string> AsNobody(std::vector<std::string> argv);

// A child that announces with the line "ready" that it has done its set-up (such as
// opening the file), then waits to be stopped. Stopped (killed and reaped) on
// destruction.
class ReadyChild {
 public:
  explicit ReadyChild(const std::vector<std::string>& argv);
  ~ReadyChild();
  ReadyChild(const ReadyChild&) = delete;
  ReadyChild& operator=(const ReadyChild&) = delete;

  // False when the child ended or stayed silent instead of saying "ready".
  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }
  void Stop();

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// A shell that opens `path` on descriptor 3 with `redirection` ("<", ">>", "<>"), then
// sleeps holding it.
std::vector<std::string> HoldOpen(const std::string& path, const std::string& redirection);

// One process that takes an exclusive flock on `path` (a file or a folder, opened for
// reading), says "ready" and sleeps holding it; it fails when the lock is taken.
std::vector<std::string> HoldFlock(const std::string& path);

// Runs the command to its end; its standard output without the last line feed, or
// "exit N" when it failed.
std::string RunForOutput(const std::vector<std::string>& argv);

// In a forked child: replaces the process with `program` and `arguments` (without the
// program's own name); ends the child with status 121 when that cannot be done.
[[noreturn]] void ExecInChild(const std::string& program, std::vector<std::string> arguments);

// Waits for the child to end; its exit status, or -1 when a signal ended it.
int ExitStatusOf(pid_t child);

// Forks a child that runs `take` (taking something it then holds for as long as it lives,
// such as a lock), tells the parent whether that succeeded, and waits to be killed. The
// child's pid once it holds; -1 (the child ended) when `take` failed.
pid_t ForkHolder(const std::function<bool()>& take);

}  // namespace ruduvive::testing
