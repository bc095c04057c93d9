/*
 * While a guard exists, a console handler turns Ctrl-C and Ctrl-Break into a flag that Requested()
 * reads, instead of letting them end the process.
 */
#include "platform/interrupt.h"

#include <windows.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> interrupted{false};

// Windows runs this on a thread of its own, hence the atomic flag.
BOOL WINAPI NoteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted.store(true);
  return TRUE;
}

}  // namespace

InterruptGuard::InterruptGuard(Mode mode) : mode_(mode) {
  // Cleared before the handler is registered, so an interrupt noted under an earlier guard does
  // not count.
  interrupted.store(false);
  SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

// The exit status a console program ended by Ctrl-C has.
InterruptGuard::~InterruptGuard() {
  SetConsoleCtrlHandler(NoteInterrupt, FALSE);
  if (mode_ == Mode::kHoldOff && interrupted.load()) ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool InterruptGuard::Requested() const { return interrupted.load(); }

}  // namespace platform
