#pragma once
// What the terminal's interrupt key (Ctrl-C) does while a command copies.

namespace platform {

// While a guard lives, Ctrl-C no longer ends the process: it is only noted.
//  - kStop: the copy asks Requested() between chunks and stops.
//  - kHoldOff: the work goes on to its end; when the guard ends, a noted Ctrl-C ends the
//    process as it would have (on POSIX by SIGINT itself, so the shell sees it).
//  - kIgnore: the work goes on to its end and a noted Ctrl-C goes with the guard: the
//    caller ends as its work says.
// One guard at a time.
class InterruptGuard {
 public:
  enum class Mode { kStop, kHoldOff, kIgnore };
  explicit InterruptGuard(Mode mode);
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // Whether Ctrl-C came since the guard began.
  bool Requested() const;

 private:
  Mode mode_;
};

}  // namespace platform
