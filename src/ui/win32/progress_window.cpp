#include "ui/win32/progress_window.h"

#include <commctrl.h>

#include <string>

#include "ops/copy_figures.h"
#include "ops/desk_window.h"
#include "ops/texts/progress_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/message_boxes.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {

using platform::win32::Widen;

ProgressWindow::ProgressWindow(HWND desk, const CopyTask& task, std::function<void()> onCancel)
    : desk_(desk), task_(task), onCancel_(std::move(onCancel)) {
  CreateModeless(task.cancellable() ? IDD_PROGRESS : IDD_PROGRESS_TO_THE_END, desk);
}

// The desk takes input again before its progress window goes, so that the activation
// goes back to it and not to another program.
ProgressWindow::~ProgressWindow() {
  if (hwnd() == nullptr) return;
  EnableWindow(desk_, TRUE);
  DestroyWindow(hwnd());
}

void ProgressWindow::Show(std::uint64_t done, std::uint64_t total, platform::CopyPhase phase,
                          double elapsedSeconds) {
  if (hwnd() == nullptr) return;
  bool changed = false;
  const double seconds = clock_.SecondsOf(phase, elapsedSeconds, changed);
  if (changed) SetText(IDC_PROGRESS_HEADING, CopyHeading(task_, phase));
  const CopyFigures figures = FiguresOf(done, total, seconds);
  SendDlgItemMessageW(hwnd(), IDC_PROGRESS_BAR, PBM_SETPOS,
                      figures.BarPosition(kProgressBarSteps), 0);
  SetText(IDC_PROGRESS_AMOUNT, figures.amountLine);
  SetText(IDC_PROGRESS_RATE, figures.rate);
  SetText(IDC_PROGRESS_TIME_LEFT, figures.timeLeft);
  if (!IsWindowVisible(hwnd())) {
    EnableWindow(desk_, FALSE);
    ShowWindow(hwnd(), SW_SHOW);
  }
}

// The close box and Esc ask what the button asks; a copy that may not be stopped goes on
// and its window stays.
INT_PTR ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) AskToCancel();
      return TRUE;
    case WM_CLOSE:
      AskToCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

// FALSE: the focus stays where it is, as the window is still hidden.
BOOL ProgressWindow::OnInitDialog() {
  SetWindowTextW(hwnd(), Widen(ApplicationTitle()).c_str());
  SetText(IDC_PROGRESS_HEADING, CopyHeading(task_));
  SendDlgItemMessageW(hwnd(), IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, kProgressBarSteps);
  SetText(IDC_PROGRESS_NOTE, std::string(texts::progress::kCannotCancel));
  SetText(IDCANCEL, std::string(texts::progress::kCancelButton));
  CentreOverDesk();
  return FALSE;
}

void ProgressWindow::CentreOverDesk() {
  RECT desk = {}, own = {};
  GetWindowRect(desk_, &desk);
  GetWindowRect(hwnd(), &own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  SetWindowPos(hwnd(), nullptr, (desk.left + desk.right - width) / 2,
               (desk.top + desk.bottom - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control the template does not have (the note of a copy that may be stopped) is left.
void ProgressWindow::SetText(int controlId, const std::string& text) {
  if (HWND control = GetDlgItem(hwnd(), controlId)) SetWindowTextW(control, Widen(text).c_str());
}

void ProgressWindow::AskToCancel() {
  if (!task_.cancellable()) return;
  // Asked once; the copy stops at its next chunk.
  EnableWindow(GetDlgItem(hwnd(), IDCANCEL), FALSE);
  if (onCancel_) onCancel_();
}

}  // namespace ruduvive::win32
