/*
 * Builds a hidden window for one copy, fills it from the figures passed to Show and passes a
 * request to stop on to the callback. The first Show makes it visible and disables the desk; the
 * destructor enables the desk and destroys the window. Where the window could not be created, Show
 * and the destructor do nothing.
 */
#include "ui/win32/progress_window.h"

#include <commctrl.h>

#include <string>

#include "ops/copy_figures.h"
#include "ops/texts/progress_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/message_boxes.h"

namespace ruduvive::win32 {
namespace {

using platform::win32::Widen;

constexpr int kWidth = 440;
constexpr int kMargin = 12;
constexpr int kLine = 20;
constexpr int kBarSteps = 1000;

void RegisterClassOnce() {
  // The static's initialiser runs on the first call only, so later windows reuse the class. A
  // failed registration is not retried; it surfaces when CreateWindowExW returns null.
  static const bool registered = [] {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it is created
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ProgressWindow::kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

ProgressWindow::ProgressWindow(HWND desk, const CopyTask& task, std::function<void()> onCancel)
    : desk_(desk), cancellable_(task.cancellable()), onCancel_(std::move(onCancel)) {
  RegisterClassOnce();
  // The two extra lines hold the note that the copy cannot be cancelled. The client height is 36 +
  // 100 + 26 = 162 with five lines and 202 with seven, which leaves one margin under the button,
  // so a new row needs a higher count here.
  const int lines = cancellable_ ? 5 : 7;
  RECT frame = {0, 0, kWidth, kMargin * 3 + kLine * lines + 26};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  RECT deskPlace = {};
  GetWindowRect(desk, &deskPlace);
  // AdjustWindowRectEx moves the left and top edges below zero, so the outer size is the
  // difference of the edges, not right and bottom alone.
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, Widen(ApplicationTitle()).c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            (deskPlace.left + deskPlace.right - width) / 2,
                            (deskPlace.top + deskPlace.bottom - height) / 2, width, height, desk,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return;
  // The object pointer goes in before the procedure is swapped, so Procedure finds its object from
  // its first message on. The object must stay at this address while the window exists.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  // The font is borrowed from the desk and is not deleted here. It has to be fetched before the
  // first AddChild, which hands it to each control.
  font_ = reinterpret_cast<HFONT>(SendMessageW(desk, WM_GETFONT, 0, 0));

  int y = kMargin;
  // SS_NOPREFIX shows an ampersand in the heading as it is instead of underlining the next letter.
  AddChild(L"STATIC", Widen(CopyHeading(task)), SS_LEFT | SS_NOPREFIX, y, kLine);
  bar_ = AddChild(PROGRESS_CLASSW, L"", 0, y += kLine, kLine - 4);
  SendMessageW(bar_, PBM_SETRANGE32, 0, kBarSteps);
  amount_ = AddChild(L"STATIC", L"", SS_LEFT, y += kLine, kLine);
  rate_ = AddChild(L"STATIC", L"", SS_LEFT, y += kLine, kLine);
  timeLeft_ = AddChild(L"STATIC", L"", SS_LEFT, y += kLine, kLine);
  if (!cancellable_) {
    AddChild(L"STATIC", Widen(messages::progress::kCannotCancel), SS_LEFT, y += kLine, kLine * 2);
    // The note is two lines high but was placed after one step, so this second step puts the
    // button below it: at 132 + 32 = 164, against 92 + 32 = 124 without the note.
    y += kLine;
  }
  cancel_ = CreateWindowExW(0, L"BUTTON", Widen(messages::progress::kCancelButton).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            kWidth - kMargin - 80, y + kLine + kMargin, 80, 26, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)),
                            GetModuleHandleW(nullptr), nullptr);
  SendMessageW(cancel_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  EnableWindow(cancel_, cancellable_);
}

// The desk takes input again before its progress window goes, so that the activation
// goes back to it and not to another program.
ProgressWindow::~ProgressWindow() {
  if (window_ == nullptr) return;
  EnableWindow(desk_, TRUE);
  DestroyWindow(window_);
}

HWND ProgressWindow::AddChild(const wchar_t* className, const std::wstring& text, DWORD style,
                              int y, int height, int id) {
  HWND child = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, kMargin,
                               y, kWidth - 2 * kMargin, height, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  return child;
}

void ProgressWindow::Show(std::uint64_t done, std::uint64_t total, double elapsedSeconds) {
  if (window_ == nullptr) return;
  const CopyFigures figures = FiguresOf(done, total, elapsedSeconds);
  // An empty copy counts as finished and avoids a division by zero. Otherwise the share is taken
  // in floating point, as integer division would give 0 until the end: 300 of 1200 bytes gives
  // 0.25, position 250.
  const int position =
      total == 0 ? kBarSteps : static_cast<int>(static_cast<double>(done) / total * kBarSteps);
  SendMessageW(bar_, PBM_SETPOS, position, 0);
  SetWindowTextW(amount_,
                 Widen(figures.amount + "  (" + std::to_string(figures.percent) + "%)").c_str());
  SetWindowTextW(rate_, Widen(figures.rate).c_str());
  SetWindowTextW(timeLeft_, Widen(figures.timeLeft).c_str());
  if (!IsWindowVisible(window_)) {
    EnableWindow(desk_, FALSE);
    ShowWindow(window_, SW_SHOW);
  }
}

void ProgressWindow::AskToCancel() {
  // The button is disabled for such a copy, but the close box is not, so the check is needed here
  // too.
  if (!cancellable_) return;
  EnableWindow(cancel_, FALSE);  // asked once; the copy stops at its next chunk
  if (onCancel_) onCancel_();
}

// The close box and Esc ask what the button asks; a copy that may not be stopped goes on
// and its window stays.
LRESULT CALLBACK ProgressWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if (message == WM_COMMAND && LOWORD(wParam) == kCancelId) {
      self->AskToCancel();
      return 0;
    }
    if (message == WM_CLOSE) {
      self->AskToCancel();
      // Returning without DefWindowProcW keeps the close box from destroying the window, which
      // stays until the destructor runs.
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ruduvive::win32
