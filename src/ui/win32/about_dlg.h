#pragma once
// The About box: dialog 100, modal to its owner, built anew for every showing.

#include "ui/win32/base_dialog.h"

namespace ruduvive::win32 {

class CAboutDlg : public BaseDialog<CAboutDlg> {
 public:
  explicit CAboutDlg(HWND owner) : owner_(owner) {}

  // Shows the box until OK, Enter, Esc or its close box ends it.
  void DoModal();

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND owner_;
};

}  // namespace ruduvive::win32
