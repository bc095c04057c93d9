#pragma once
// One entry of a table of OS calls: the call's name, the real function, the function in
// use (a test may put its own in, and must put the real one back: ReplaceCall in
// tests/support/fail_call.h), and what the call returns when it fails. Calling the entry
// calls the function in use; while the seam is active (platform/os_call_seam.h) it asks
// the seam first, so that a trap can fail the call or a recording can keep it. `Os` says
// how this platform sets its last error and which argument of a call names the file (see
// posix/os_calls.h, win32/os_calls.h).

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/os_call_seam.h"

namespace platform {

// What a call does to the descriptor or handle that recordings name by its path.
enum class CallEffect { kNone, kOpens, kCloses };

// The file a call acts on: the first path among its arguments, else the first
// descriptor or handle.
struct CallSubject {
  std::string path;
  std::intptr_t handle = -1;
  bool hasHandle = false;
};

template <class Os, class Signature>
struct OsCall;

template <class Os, class R, class... A>
struct OsCall<Os, R(A...)> {
  using Function = R (*)(A...);

  // Registers the name with the seam, so that a trap on a name no entry has is refused.
  OsCall(const char* name, Function real, R failure, CallEffect effect = CallEffect::kNone)
      : name(name), real(real), failure(failure), effect(effect), current(real) {
    seam::RegisterCall(name);
  }

  const char* name;
  Function real;
  R failure;
  CallEffect effect;
  Function current;

  R operator()(A... args) const {
    if (!seam::Active()) return current(args...);
    CallSubject subject;
    (Os::Take(subject, args), ...);
    std::string path = subject.path.empty() && subject.hasHandle
                           ? seam::PathOfHandle(subject.handle)
                           : subject.path;
    seam::Verdict verdict = seam::BeforeCall(name, path);
    R result = failure;
    // A close that fails has still let the descriptor or handle go, as the OSes do on a
    // lost write.
    if (!verdict.fail || effect == CallEffect::kCloses) result = current(args...);
    if (verdict.fail) result = failure;
    int error = verdict.fail ? verdict.error : Os::LastError();
    if (effect == CallEffect::kOpens && result != failure) seam::NoteOpened(AsHandle(result), path);
    if (effect == CallEffect::kCloses && subject.hasHandle) seam::NoteClosed(subject.handle);
    seam::AfterCall(name, path);
    Os::SetLastError(error);  // whatever an action did meanwhile
    return result;
  }

 private:
  static std::intptr_t AsHandle(R value) {
    if constexpr (std::is_pointer_v<R>) {
      return reinterpret_cast<std::intptr_t>(value);
    } else {
      return static_cast<std::intptr_t>(value);
    }
  }
};

}  // namespace platform
