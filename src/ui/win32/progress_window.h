#pragma once
// The window that shows a long copy: the file, a bar, bytes and percent, the rate and the
// time left, and 中止 where stopping loses nothing. Dialog 103, or 104 for a copy that
// must end whole, owned by the desk, which is disabled while it shows, as a modal
// dialog's owner is.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ops/copy_figures.h"
#include "ops/ports.h"
#include "ui/win32/base_dialog.h"

namespace ruduvive::win32 {

class ProgressWindow : public BaseDialog<ProgressWindow> {
 public:
  // Created hidden; it shows with the first figures. `onCancel` runs when the user asks to
  // stop a copy that may be stopped.
  ProgressWindow(HWND desk, const CopyTask& task, std::function<void()> onCancel);
  ~ProgressWindow();

  void Show(std::uint64_t done, std::uint64_t total, platform::CopyPhase phase,
            double elapsedSeconds);

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  BOOL OnInitDialog();
  void CentreOverDesk();
  void SetText(int controlId, const std::string& text);
  void AskToCancel();

  HWND desk_;
  CopyTask task_;
  std::function<void()> onCancel_;
  PhaseClock clock_;
};

}  // namespace ruduvive::win32
