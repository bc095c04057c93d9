#include "platform/interrupt.h"

#include <signal.h>

namespace platform {
namespace {

volatile sig_atomic_t interrupted = 0;
struct sigaction previous;

void NoteInterrupt(int) { interrupted = 1; }

}  // namespace

// Without SA_RESTART, so that a read that waits on a slow share returns and the copy
// can look at the request.
InterruptGuard::InterruptGuard(Mode mode) : mode_(mode) {
  interrupted = 0;
  struct sigaction noting {};
  noting.sa_handler = NoteInterrupt;
  sigemptyset(&noting.sa_mask);
  sigaction(SIGINT, &noting, &previous);
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &previous, nullptr);
  if (mode_ == Mode::kHoldOff && interrupted) raise(SIGINT);
}

bool InterruptGuard::Requested() const { return interrupted != 0; }

}  // namespace platform
