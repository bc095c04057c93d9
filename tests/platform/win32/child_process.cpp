/*
 * Starts the test executable again as a second process and keeps the two in step through named
 * events. A static initializer reads the command line before main: behind the role flag it runs
 * the role and exits, otherwise the test run goes on. On the parent's side a ChildProcess launches
 * the child, waits for its ready event and collects its exit code. The events must exist before
 * the child starts, since it opens them by name and exits with 3 when one is missing.
 */
#include "child_process.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/instance_guard.h"

namespace ruduvive::testing {
namespace {

// A compile-time constant, so it is ready when the initializer below compares against it before
// main.
constexpr wchar_t kRoleFlag[] = L"--ruduvive-child";
// Long enough for a slow machine; only there so that a broken child cannot hang the run.
constexpr DWORD kChildDeadlineMs = 60'000;

std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return path;
}

// Keeps an argument with spaces in one piece when the child splits its command line; nothing is
// escaped, so the argument must hold no quotation mark and not end in a backslash.
std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

std::wstring Widen(const std::string& utf8) {
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

void Signal(const std::wstring& name) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
  if (event == nullptr) ExitProcess(3);
  SetEvent(event);
  CloseHandle(event);
}

void AwaitRelease(const std::wstring& name) {
  HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
  if (event == nullptr) ExitProcess(3);
  // The result is not looked at: if no release comes, the child goes on after the deadline and
  // ends by itself.
  WaitForSingleObject(event, kChildDeadlineMs);
  CloseHandle(event);
}

[[noreturn]] void HoldFile(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 4) ExitProcess(4);
  DWORD share = static_cast<DWORD>(std::wcstoul(arguments[1].c_str(), nullptr, 0));
  HANDLE file = CreateFileW(arguments[0].c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Exiting before the ready event is set wakes the parent's WaitFor through the process handle,
  // so the holder reports that it holds nothing.
  if (file == INVALID_HANDLE_VALUE) ExitProcess(2);
  Signal(arguments[2]);
  AwaitRelease(arguments[3]);
  CloseHandle(file);
  ExitProcess(0);
}

// The guard is left to the end of the process, as the program leaves it.
[[noreturn]] void TakeGuard(const std::vector<std::wstring>& arguments) {
  auto* guard = new platform::InstanceGuard();
  int code = kGuardExitBase + static_cast<int>(guard->state());
  // Without the two event names nothing is waited for, and the exit code alone carries the state.
  if (arguments.size() == 2) {
    Signal(arguments[0]);
    AwaitRelease(arguments[1]);
  }
  ExitProcess(static_cast<UINT>(code));
}

// Like the program, the lock is held until the process ends.
[[noreturn]] void LockFolder(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 3) ExitProcess(4);
  int length = WideCharToMultiByte(CP_UTF8, 0, arguments[0].c_str(), -1, nullptr, 0, nullptr,
                                   nullptr);
  std::string folder(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, arguments[0].c_str(), -1, folder.data(), length, nullptr,
                      nullptr);
  // The length counted the terminator, because -1 was passed as the input size: a folder of 4
  // ASCII characters gives 5, and the last one is cut here.
  folder.resize(static_cast<size_t>(length) - 1);
  auto* lock = new platform::FolderLock(folder);
  int code = kGuardExitBase + static_cast<int>(lock->state());
  Signal(arguments[1]);
  AwaitRelease(arguments[2]);
  ExitProcess(static_cast<UINT>(code));
}

// Runs before main: a child never reaches GoogleTest.
[[maybe_unused]] const bool kChildRoleRan = [] {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr || count < 3 || std::wstring(argv[1]) != kRoleFlag) return false;
  std::wstring role = argv[2];
  std::vector<std::wstring> arguments(argv + 3, argv + count);
  if (role == L"hold") HoldFile(arguments);
  if (role == L"guard") TakeGuard(arguments);
  if (role == L"lock") LockFolder(arguments);
  // The role functions never return, so only an unknown role gets here.
  ExitProcess(5);
}();

}  // namespace

NamedEvent::NamedEvent() {
  static std::atomic<int> counter{0};
  name_ = L"ruduvive-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(counter++);
  // Manual reset, initially unset: once set it stays set, so a signal given before the other side
  // starts to wait is not lost.
  handle_ = CreateEventW(nullptr, TRUE, FALSE, name_.c_str());
  if (handle_ == nullptr) ADD_FAILURE() << "CreateEventW failed: " << GetLastError();
}

NamedEvent::~NamedEvent() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

ChildProcess::ChildProcess(std::initializer_list<std::wstring> roleAndArguments) {
  std::wstring self = OwnPath();
  std::wstring commandLine = Quoted(self) + L" " + kRoleFlag;
  for (const std::wstring& argument : roleAndArguments) commandLine += L" " + Quoted(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
    return;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
}

ChildProcess::~ChildProcess() {
  if (process_ == nullptr) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    // Termination is only requested by the call above; the wait lets the child's files and locks
    // go before the test continues.
    WaitForSingleObject(process_, kChildDeadlineMs);
  }
  CloseHandle(process_);
}

bool ChildProcess::WaitFor(const NamedEvent& event) {
  if (process_ == nullptr) return false;
  // The event comes first because the lowest signalled index wins: a child that set it and ended
  // at once still counts as ready.
  HANDLE handles[] = {event.handle(), process_};
  DWORD woke = WaitForMultipleObjects(2, handles, FALSE, kChildDeadlineMs);
  if (woke == WAIT_OBJECT_0) return true;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  ADD_FAILURE() << (woke == WAIT_OBJECT_0 + 1 ? "the child ended first, exit code "
                                              : "the child never got ready, exit code ")
                << code;
  return false;
}

int ChildProcess::Finish() {
  if (process_ == nullptr) return -1;
  if (WaitForSingleObject(process_, kChildDeadlineMs) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the child did not end";
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

FileHolder::FileHolder(const std::string& path, DWORD share)
    : child_({L"hold", Widen(path), std::to_wstring(share), ready_.name(), release_.name()}) {
  holding_ = child_.WaitFor(ready_);
}

FileHolder::~FileHolder() {
  // Release has to come before Finish, which would otherwise sit out the child's wait; once Finish
  // sees the child end, the file is closed.
  release_.Set();
  child_.Finish();
}

}  // namespace ruduvive::testing
