#include "platform/instance_guard.h"

#include <windows.h>

namespace platform {

struct InstanceGuard::Handle {
  HANDLE mutex = nullptr;
};

// The mutex marks a running instance by existing; it is never waited on or owned.
InstanceGuard::InstanceGuard() : handle_(std::make_unique<Handle>()) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, L"pszRudUviveAppInstance");
  DWORD error = GetLastError();
  if (mutex == nullptr) {
    state_ = State::kUnguarded;
  } else if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    state_ = State::kAnotherRunning;
  } else {
    handle_->mutex = mutex;
    state_ = State::kOnlyInstance;
  }
}

// The handle stays open until the process ends, so the marker lasts exactly as long as
// the process; releasing a mutex that was never owned only fails harmlessly.
InstanceGuard::~InstanceGuard() {
  if (handle_->mutex != nullptr) ReleaseMutex(handle_->mutex);
}

}  // namespace platform
