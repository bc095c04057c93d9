/*
 * Runs the About box modally and fills its caption, labels and button from the desk's texts at
 * WM_INITDIALOG, before it is shown. It then ends the box on OK or Cancel.
 */
#include "ui/win32/about_dlg.h"

#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {

void CAboutDlg::DoModal() { RunSystemModal(IDD_ABOUTBOX, owner_); }

namespace {

void ShowText(HWND dialog, int controlId, std::string_view text) {
  SetDlgItemTextW(dialog, controlId, platform::win32::Widen(text).c_str());
}

}  // namespace

INT_PTR CAboutDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetWindowTextW(hwnd(), platform::win32::Widen(texts::kAboutCaption).c_str());
    ShowText(hwnd(), IDC_ABOUT_VERSION, texts::kAboutVersion);
    ShowText(hwnd(), IDC_ABOUT_CREDIT, texts::kAboutCredit);
    ShowText(hwnd(), IDC_ABOUT_LICENCE, texts::kAboutLicence);
    ShowText(hwnd(), IDOK, texts::kAboutOk);
    return TRUE;
  }
  // The dialog manager turns Enter into IDOK, and Esc and the close box into IDCANCEL, so these
  // two ids cover them.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hwnd(), LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace ruduvive::win32
