#pragma once
// Long copies in the desk window. The command stays on the UI thread, where every box it
// shows keeps its owner and its order; only the copy itself, which touches nothing but
// its two files, runs on a thread of its own. Meanwhile the UI thread goes on with its
// messages (painting, the clock) while the desk takes no input: a key, a click or a drop
// aimed at it is dropped, not kept for later, so no second command can start and nothing
// done during the copy runs after it. After about half a second the progress window
// shows, and the desk is disabled under it as under a modal dialog.

#include <windows.h>

#include "ops/ports.h"

namespace ruduvive::win32 {

class CopyWatch : public ProgressPort {
 public:
  void SetDesk(HWND desk) { desk_ = desk; }

  platform::OsStatus RunCopy(const CopyTask& task, const platform::CopyJob& job) override;

 private:
  bool AimedAtDesk(const MSG& message) const;
  // Handles the messages waiting on this thread; false once WM_QUIT came (its code in
  // `quitCode`), which is put back for the loop outside after the copy.
  void PumpWaiting(HWND progressWindow, bool& quit, int& quitCode);

  HWND desk_ = nullptr;
};

}  // namespace ruduvive::win32
