// Who wrote a copy's temporary on Windows: the computer's name and the process id,
// written "w1234" so that no POSIX desk of the same name (one under Wine's host, say)
// takes it for one of its own processes.

#include <charconv>
#include <string>

#include "platform/file_primitives.h"
#include "platform/path_text.h"
#include "platform/win32/attributes.h"
#include "platform/win32/os_calls.h"

namespace platform::primitives {
namespace {

// A DNS label is at most 63 characters; a longer name is cut there.
constexpr std::size_t kMachineNameLength = 63;
constexpr char kProcessMark = 'w';

// Empty where the name cannot be had: then no leftover is ever taken for this machine's.
const std::string& ThisMachine() {
  static const std::string machine = [] {
    wchar_t name[256] = {};
    DWORD length = 256;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &length)) return std::string();
    return NameComponentOf(win32::Narrow(std::wstring(name, length)), kMachineNameLength);
  }();
  return machine;
}

}  // namespace

std::string CopyWriter() {
  return ThisMachine() + "." + kProcessMark + std::to_string(ProcessId());
}

bool WriterHasGoneFromThisMachine(const std::string& writer) {
  const std::size_t dot = writer.rfind('.');
  if (ThisMachine().empty() || dot != ThisMachine().size() ||
      writer.compare(0, dot, ThisMachine()) != 0 || dot + 1 >= writer.size() ||
      writer[dot + 1] != kProcessMark) {
    return false;
  }
  const char* digits = writer.data() + dot + 2;
  const char* end = writer.data() + writer.size();
  DWORD process = 0;
  auto [stop, error] = std::from_chars(digits, end, process);
  if (error != std::errc() || stop != end || digits == end || process == 0) return false;
  // No such process: ERROR_INVALID_PARAMETER; any other refusal (access denied: another
  // user's) means it is there. A process that has ended can still be opened while
  // something holds a handle on it: its exit code then tells.
  HANDLE handle = win32::Os().OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD exitCode = STILL_ACTIVE;
  const bool ended = win32::Os().GetExitCodeProcess(handle, &exitCode) && exitCode != STILL_ACTIVE;
  win32::Os().CloseHandle(handle);
  return ended;
}

bool IsOwnLeftover(const std::string&, const std::string& path) {
  const DWORD attributes = win32::ReadAttributes(win32::Widen(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace platform::primitives
