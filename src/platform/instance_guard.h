#pragma once
// The marker that one instance of the desk is running for this user.
// Windows: the named mutex "pszRudUviveAppInstance". POSIX: an exclusive lock on a file
// of the user's own, which the kernel drops when the process ends, however it ends.

#include <memory>

namespace platform {

class InstanceGuard {
 public:
  enum class State { kOnlyInstance, kAnotherRunning, kUnguarded };

  // The marker is this process's from here to the destructor, unless state() says
  // otherwise; an instance that ends without the destructor lets it go as well.
  InstanceGuard();
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // kUnguarded: the marker could not be made for another reason; the program runs on.
  State state() const { return state_; }

 private:
  State state_ = State::kUnguarded;
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform
