/*
 * Runs the About box modally; BaseDialog's procedure passes its messages to HandleMessage until a
 * button ends it.
 */
#include "ui/win32/about_dlg.h"

#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {

void CAboutDlg::DoModal() { RunSystemModal(IDD_ABOUTBOX, owner_); }

INT_PTR CAboutDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  // Esc and the close box arrive as IDCANCEL.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hwnd(), LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace ruduvive::win32
