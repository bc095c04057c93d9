#include "ui/win32/copy_watch.h"

#include <shellapi.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ops/desk_window.h"
#include "ops/progress_relay.h"
#include "ui/win32/progress_window.h"

namespace ruduvive::win32 {
namespace {

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_DROPFILES;
}

}  // namespace

bool CopyWatch::AimedAtDesk(const MSG& message) const {
  if (desk_ == nullptr || message.hwnd == nullptr) return false;
  return message.hwnd == desk_ || IsChild(desk_, message.hwnd);
}

void CopyWatch::PumpWaiting(HWND progressWindow, bool& quit, int& quitCode) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit = true;
      quitCode = static_cast<int>(message.wParam);
      continue;
    }
    if (IsInput(message.message) && AimedAtDesk(message)) {
      // A drop's memory is the receiver's to give back.
      if (message.message == WM_DROPFILES) DragFinish(reinterpret_cast<HDROP>(message.wParam));
      continue;
    }
    if (progressWindow != nullptr && IsDialogMessageW(progressWindow, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

platform::OsStatus CopyWatch::RunCopy(const CopyTask& task, const platform::CopyJob& job) {
  ProgressRelay progress;
  platform::OsStatus status;
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (done == nullptr) return job(nullptr);  // no way to wait for another thread: copy here

  std::thread copier([&] {
    status = job(&progress);
    SetEvent(done);
  });
  std::unique_ptr<ProgressWindow> window;
  const DWORD started = GetTickCount();
  bool quit = false;
  int quitCode = 0;
  // Not GetMessage: a WM_QUIT meanwhile must not end the wait for the copy.
  for (;;) {
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &done, kProgressUpdateMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) break;
    PumpWaiting(window ? window->hwnd() : nullptr, quit, quitCode);
    const DWORD elapsed = GetTickCount() - started;
    if (elapsed < static_cast<DWORD>(kProgressShowAfterMs)) continue;
    if (!window) {
      window = std::make_unique<ProgressWindow>(desk_, task, [&progress] { progress.Stop(); });
    }
    window->Show(progress.done(), progress.total(), progress.phase(), elapsed / 1000.0);
  }
  copier.join();
  CloseHandle(done);
  // What the user did in the copy's last moments may still be waiting: it goes the same
  // way as the rest.
  PumpWaiting(window ? window->hwnd() : nullptr, quit, quitCode);
  window.reset();
  if (quit) PostQuitMessage(quitCode);
  return status;
}

}  // namespace ruduvive::win32
