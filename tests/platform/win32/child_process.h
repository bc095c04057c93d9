#pragma once
// A second process for the tests that need one: the test executable itself, started
// again in a child role that runs before GoogleTest does (see child_process.cpp).
//
// Roles:
//   hold PATH SHARE READY RELEASE  opens PATH for reading and writing with the share
//                                  flags SHARE, sets the event READY, waits for the
//                                  event RELEASE, exits 0 (2 when the file did not open)
//   guard READY RELEASE            takes the instance guard, sets READY, waits for
//                                  RELEASE, exits with kGuardExitBase + the state
//   guard                          takes the instance guard and exits at once, likewise
//   lock FOLDER READY RELEASE      takes the folder lock of FOLDER, sets READY, waits for
//                                  RELEASE, exits with kGuardExitBase + the state

#include <windows.h>

#include <string>

namespace ruduvive::testing {

inline constexpr int kGuardExitBase = 10;

// A named event, unique per process and call, created unset.
class NamedEvent {
 public:
  NamedEvent();
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;
  const std::wstring& name() const { return name_; }
  HANDLE handle() const { return handle_; }
  void Set() { SetEvent(handle_); }

 private:
  std::wstring name_;
  HANDLE handle_;
};

class ChildProcess {
 public:
  // Starts the role with its arguments, each quoted on the command line.
  explicit ChildProcess(std::initializer_list<std::wstring> roleAndArguments);
  ~ChildProcess();  // ends a child that is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return id_; }
  // Waits until `event` is set; false (with a test failure) when the child ended first
  // or never set it.
  bool WaitFor(const NamedEvent& event);
  // The child's exit code once it has ended; -1 (with a test failure) when it hangs.
  int Finish();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// A child holding `path` open with the share flags `share`, from the constructor until
// the destructor.
class FileHolder {
 public:
  FileHolder(const std::string& path, DWORD share);
  ~FileHolder();
  bool holding() const { return holding_; }

 private:
  NamedEvent ready_;
  NamedEvent release_;
  ChildProcess child_;
  bool holding_ = false;
};

}  // namespace ruduvive::testing
