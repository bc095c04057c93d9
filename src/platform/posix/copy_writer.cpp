// Who wrote a copy's temporary on POSIX: the host name and the process id.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/file_primitives.h"
#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform::primitives {
namespace {

// A DNS label is at most 63 characters; a longer host name is cut there.
constexpr std::size_t kMachineNameLength = 63;

// Empty where the host name cannot be had: then no leftover is ever taken for this
// machine's.
const std::string& ThisMachine() {
  static const std::string machine = [] {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return NameComponentOf(name, kMachineNameLength);
  }();
  return machine;
}

}  // namespace

std::string CopyWriter() { return ThisMachine() + "." + std::to_string(ProcessId()); }

bool WriterHasGoneFromThisMachine(const std::string& writer) {
  const std::size_t dot = writer.rfind('.');
  if (ThisMachine().empty() || dot == std::string::npos ||
      writer.compare(0, dot, ThisMachine()) != 0 || dot != ThisMachine().size()) {
    return false;
  }
  const char* digits = writer.data() + dot + 1;
  const char* end = writer.data() + writer.size();
  pid_t process = 0;
  auto [stop, error] = std::from_chars(digits, end, process);
  if (error != std::errc() || stop != end || digits == end || process <= 0) return false;
  // EPERM: there, though another user's.
  return posix::Os().kill(static_cast<unsigned long>(process), 0) != 0 && errno == ESRCH;
}

bool IsOwnLeftover(const std::string& path) {
  struct stat st;
  return posix::Os().lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace platform::primitives
