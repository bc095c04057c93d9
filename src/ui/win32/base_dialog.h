#pragma once
// One small template owns the dialog procedure: it keeps `this` with the window from
// WM_INITDIALOG on and hands every later message to Derived::HandleMessage, which
// returns what a dialog procedure returns (FALSE: let the dialog's default handling run).

#include <windows.h>

namespace ruduvive::win32 {

template <class Derived>
class BaseDialog {
 public:
  BaseDialog() = default;
  BaseDialog(const BaseDialog&) = delete;
  BaseDialog& operator=(const BaseDialog&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  ~BaseDialog() = default;

  // Runs the dialog in the system's modal loop; the result is what EndDialog was given.
  INT_PTR RunSystemModal(int templateId, HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                           DialogProc, reinterpret_cast<LPARAM>(this));
  }

  // Creates the dialog and returns once its WM_INITDIALOG has run; null on failure.
  HWND CreateModeless(int templateId, HWND owner) {
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                              DialogProc, reinterpret_cast<LPARAM>(this));
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (message == WM_INITDIALOG) {
      self = static_cast<Derived*>(reinterpret_cast<BaseDialog*>(lParam));
      SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
      self->hwnd_ = window;
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (self == nullptr) return FALSE;  // the messages before WM_INITDIALOG
    const INT_PTR result = self->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, DWLP_USER, 0);
      self->hwnd_ = nullptr;
    }
    return result;
  }

  HWND hwnd_ = nullptr;
};

}  // namespace ruduvive::win32
