#include "support/posix/killed_command.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/fail_call.h"

namespace ruduvive::testing {

int CallsMadeBy(const std::function<void()>& command) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    int calls = 0;
    {
      RecordCalls record;
      command();
      calls = static_cast<int>(record.Sequence().size());
    }
    if (write(channel[1], &calls, sizeof calls) != sizeof calls) std::_Exit(1);
    std::_Exit(0);
  }
  close(channel[1]);
  int calls = -1;
  if (child < 0 || read(channel[0], &calls, sizeof calls) != sizeof calls) calls = -1;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return calls;
}

bool KilledAtCall(int nth, const std::function<void()>& command) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const int told = channel[1];
    OnCall begins("*", nth, "", platform::seam::When::kBefore, [told] {
      const char reached = 'n';
      if (write(told, &reached, 1) != 1) std::_Exit(1);
    });
    OnCall waits("*", nth + 1, "", platform::seam::When::kBefore, [] {
      for (;;) pause();
    });
    command();
    std::_Exit(0);
  }
  close(channel[1]);
  char reached = 0;
  // Only the child's end of the pipe is left: the read returns once the child has told
  // or has ended.
  if (child > 0 && read(channel[0], &reached, 1) == 1) kill(child, SIGKILL);
  close(channel[0]);
  if (child < 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool KilledAtCall(const char* call, int nth, const std::string& on, platform::seam::When when,
                  const std::function<void()>& command) {
  pid_t child = fork();
  if (child == 0) {
    OnCall killed(call, nth, on, when, [] { raise(SIGKILL); });
    command();
    std::_Exit(0);
  }
  if (child < 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace ruduvive::testing
