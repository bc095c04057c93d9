#pragma once
// The desk's window on a screen too small for it (a laptop's at twice the scale): the
// whole dialog is made smaller by one factor, keeping its proportions, as the Qt window
// steps its font down: the font, every control's place and size, then the list's columns
// and the buttons' pictures (MainWindow), so that the window fits its monitor's work area.

#include <windows.h>

namespace ruduvive::win32 {

// The work area (the screen without the task bar) of the monitor the window is on.
RECT WorkAreaOf(HWND window);

// 1 where the window fits the work area; otherwise the factor below 1 that makes it fit.
double FactorToFit(HWND window, const RECT& workArea);

// Moves the window as little as needed to lie within the work area, as far as it can.
void KeepWithin(HWND window, const RECT& workArea);

// The picture stretched by the factor; the original is deleted.
HBITMAP ScaledPicture(HBITMAP picture, double factor);

// The dialog's smaller font, kept as long as the dialog shows it.
class DialogScale {
 public:
  DialogScale() = default;
  ~DialogScale();
  DialogScale(const DialogScale&) = delete;
  DialogScale& operator=(const DialogScale&) = delete;

  // Scales the dialog's client area, its font and each of its controls by the factor.
  void Apply(HWND dialog, double factor);

 private:
  HFONT font_ = nullptr;
};

}  // namespace ruduvive::win32
