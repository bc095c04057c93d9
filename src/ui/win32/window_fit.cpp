/*
 * Shrinks a dialog by one factor until it fits its monitor's work area. FactorToFit measures
 * against the rectangle from WorkAreaOf, and DialogScale::Apply resizes the controls, the font and
 * the window but leaves its top left corner in place, which KeepWithin can then correct. Apply
 * starts from the current sizes, so repeated calls multiply: 0.8 and then 0.5 leave 0.4.
 */
#include "ui/win32/window_fit.h"

#include <algorithm>
#include <cmath>

namespace ruduvive::win32 {
namespace {

int Scaled(LONG length, double factor) { return static_cast<int>(std::lround(length * factor)); }

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

struct Scaling {
  HWND dialog;
  HFONT font;
  double factor;
};

// Each control keeps its place relative to the others: its rectangle in the client area
// scaled as a whole. The list's header and the like follow their own parents.
BOOL CALLBACK ScaleControl(HWND control, LPARAM scaling) {
  const auto& s = *reinterpret_cast<const Scaling*>(scaling);
  // The enumeration also visits children of controls. TRUE passes over them; FALSE would end the
  // walk.
  if (GetParent(control) != s.dialog) return TRUE;
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, s.dialog, reinterpret_cast<POINT*>(&place), 2);
  SetWindowPos(control, nullptr, Scaled(place.left, s.factor), Scaled(place.top, s.factor),
               Scaled(WidthOf(place), s.factor), Scaled(HeightOf(place), s.factor),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (s.font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
  return TRUE;
}

HFONT ScaledFont(HFONT font, double factor) {
  LOGFONTW description = {};
  if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0) return nullptr;
  const LONG height = Scaled(description.lfHeight, factor);
  // A height of 0 would mean the default size, so a height rounded to 0 becomes 1 with its sign
  // kept, as negative heights measure the character and positive ones the cell: -3 at 0.1 gives
  // -1.
  description.lfHeight = height != 0 ? height : (description.lfHeight < 0 ? -1 : 1);
  // Width 0 lets the system pick the width that suits the new height.
  description.lfWidth = 0;
  return CreateFontIndirectW(&description);
}

}  // namespace

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return monitor.rcWork;
  }
  RECT desktop = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  return desktop;
}

// The frame and the caption keep their sizes: only the client area scales.
double FactorToFit(HWND window, const RECT& workArea) {
  RECT frame;
  RECT client;
  if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client) || client.right <= 0 ||
      client.bottom <= 0) {
    return 1;
  }
  const int frameWidth = WidthOf(frame) - client.right;
  const int frameHeight = HeightOf(frame) - client.bottom;
  // A client area of 1200 by 800 in a frame of 1216 by 839, on a work area of 1000 by 760, gives
  // 984 / 1200 = 0.82 across and 721 / 800 = 0.90 down; the smaller one, 0.82, fits both ways.
  const double across = static_cast<double>(WidthOf(workArea) - frameWidth) / client.right;
  const double down = static_cast<double>(HeightOf(workArea) - frameHeight) / client.bottom;
  return std::clamp(std::min(across, down), 0.1, 1.0);
}

void KeepWithin(HWND window, const RECT& workArea) {
  RECT frame;
  if (!GetWindowRect(window, &frame)) return;
  // The left and top edges win when the window is too large. In a work area from 0 to 1000, a
  // window 300 wide at 900 moves to 700, and one 1200 wide goes to 0.
  int left = std::max(std::min(frame.left, workArea.right - WidthOf(frame)), workArea.left);
  int top = std::max(std::min(frame.top, workArea.bottom - HeightOf(frame)), workArea.top);
  if (left == frame.left && top == frame.top) return;
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBITMAP ScaledPicture(HBITMAP picture, double factor) {
  BITMAP bitmap = {};
  if (picture == nullptr || GetObjectW(picture, sizeof bitmap, &bitmap) == 0) return picture;
  HANDLE scaled = CopyImage(picture, IMAGE_BITMAP, std::max(1, Scaled(bitmap.bmWidth, factor)),
                            std::max(1, Scaled(bitmap.bmHeight, factor)), LR_COPYDELETEORG);
  // If the copy fails the caller gets its own picture back, so the result can replace the old
  // handle either way.
  return scaled != nullptr ? static_cast<HBITMAP>(scaled) : picture;
}

DialogScale::~DialogScale() {
  if (font_ != nullptr) DeleteObject(font_);
}

void DialogScale::Apply(HWND dialog, double factor) {
  HFONT font = ScaledFont(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), factor);
  Scaling scaling{dialog, font, factor};
  EnumChildWindows(dialog, ScaleControl, reinterpret_cast<LPARAM>(&scaling));
  if (font != nullptr) {
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The previous font is deleted only now, when the dialog and its controls have been given the
    // new one.
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
  }
  RECT client;
  GetClientRect(dialog, &client);
  // Rounded down, so that the window never ends a pixel beyond the work area.
  RECT frame = {0, 0, static_cast<LONG>(client.right * factor),
                static_cast<LONG>(client.bottom * factor)};
  // Adds the unscaled frame and caption back around the scaled client area.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, WidthOf(frame), HeightOf(frame),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ruduvive::win32
