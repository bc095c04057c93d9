// Who wrote a copy's temporary on POSIX: the host name, the user and the process id.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_primitives.h"
#include "platform/path_text.h"
#include "platform/posix/os_calls.h"

namespace platform::primitives {
namespace {

// A DNS label is at most 63 characters; a longer host name is cut there.
constexpr std::size_t kMachineNameLength = 63;
// Marks the user's part of a writer: "HOST.uUID.PID".
constexpr char kUserMark = 'u';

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

template <typename Number>
std::optional<Number> NumberOf(std::string_view digits) {
  Number number{};
  auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

// A writer read back: "HOST.uUID.PID", or "HOST.PID" as desks wrote it before they
// named the user. The machine's part holds no dot (NameComponentOf).
struct Writer {
  std::string_view machine;
  std::optional<uid_t> user;  // none in the older form
  pid_t process = 0;
};

std::optional<Writer> ReadWriter(std::string_view text) {
  const std::size_t first = text.find('.'), last = text.rfind('.');
  if (first == std::string_view::npos) return std::nullopt;
  Writer writer;
  writer.machine = text.substr(0, first);
  std::optional<pid_t> process = NumberOf<pid_t>(text.substr(last + 1));
  if (!process || *process <= 0) return std::nullopt;
  writer.process = *process;
  if (first == last) return writer;
  const std::string_view user = text.substr(first + 1, last - first - 1);
  if (user.empty() || user[0] != kUserMark) return std::nullopt;
  writer.user = NumberOf<uid_t>(user.substr(1));
  if (!writer.user) return std::nullopt;
  return writer;
}

}  // namespace

// The user is in the name because the owner cannot always tell: a return gives its
// temporary the owner of the file it replaces, a colleague's as often as not.
std::string CopyWriter() {
  return ThisMachine() + "." + kUserMark + std::to_string(geteuid()) + "." +
         std::to_string(ProcessId());
}

bool WriterHasGoneFromThisMachine(const std::string& text) {
  std::optional<Writer> writer = ReadWriter(text);
  if (ThisMachine().empty() || !writer || writer->machine != ThisMachine()) return false;
  // EPERM: there, though another user's.
  return posix::Os().kill(static_cast<unsigned long>(writer->process), 0) != 0 && errno == ESRCH;
}

bool IsOwnLeftover(const std::string& writerText, const std::string& path) {
  std::optional<Writer> writer = ReadWriter(writerText);
  struct stat st;
  if (!writer || posix::Os().lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (writer->user) return *writer->user == geteuid();
  return st.st_uid == geteuid();
}

}  // namespace platform::primitives
