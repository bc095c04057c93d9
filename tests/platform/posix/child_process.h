#pragma once
// Real child processes for the tests: one that holds a file open until it is stopped,
// and one-shot commands whose output is wanted.

#include <sys/types.h>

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
  void Stop();

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// A shell that opens `path` on descriptor 3 with `redirection` ("<", ">>", "<>"), then
// sleeps holding it.
std::vector<std::string> HoldOpen(const std::string& path, const std::string& redirection);

// Runs the command to its end; its standard output without the last line feed, or
// "exit N" when it failed.
std::string RunForOutput(const std::vector<std::string>& argv);

}  // namespace ruduvive::testing
