/*
 * Shows one file's snapshots in a modal list and hands back the index of the one confirmed.
 * OnInitDialog adds the rows in the order of choices_, so a row number is also an index into
 * choices_. Selected() guards both ways of confirming, the double click and the OK button. chosen_
 * is set just before the dialog ends and stays empty on a cancel.
 */
#include "ui/win32/restore_dlg.h"

#include <commctrl.h>

#include "ops/texts/restore_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {
namespace {

namespace text = texts::restore;
using platform::win32::Widen;

void AddColumn(HWND list, int column, std::string_view title, int width, int format) {
  std::wstring wide = Widen(std::string(title));
  LVCOLUMNW header = {};
  header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  header.fmt = format;
  header.cx = width;
  header.pszText = wide.data();
  SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
}

void SetCell(HWND list, int row, int column, const std::string& value) {
  std::wstring wide = Widen(value);
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = wide.data();
  // Column 0 inserts the row and the other columns only fill in its text, so column 0 has to be
  // written first. The control copies the text during the call, so the local buffer may go
  // afterwards.
  SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row,
               reinterpret_cast<LPARAM>(&item));
}

}  // namespace

std::optional<std::size_t> CRestoreDlg::DoModal() {
  RunSystemModal(IDD_RESTORE, owner_);
  return chosen_;
}

BOOL CRestoreDlg::OnInitDialog() {
  SetWindowTextW(hwnd(), Widen(std::string(text::kCaption)).c_str());
  SetDlgItemTextW(hwnd(), IDC_RESTORE_FILE, Widen(fileName_).c_str());
  SetDlgItemTextW(hwnd(), IDOK, Widen(std::string(text::kRestoreButton)).c_str());
  SetDlgItemTextW(hwnd(), IDCANCEL, Widen(std::string(text::kCancelButton)).c_str());
  HWND list = GetDlgItem(hwnd(), IDC_RESTORE_LIST);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  AddColumn(list, 0, text::kTimeColumn, 150, LVCFMT_LEFT);
  AddColumn(list, 1, text::kKindColumn, 70, LVCFMT_LEFT);
  AddColumn(list, 2, text::kSizeColumn, 110, LVCFMT_RIGHT);
  for (std::size_t row = 0; row < choices_.size(); ++row) {
    const SnapshotChoice& choice = choices_[row];
    SetCell(list, static_cast<int>(row), 0, choice.time);
    SetCell(list, static_cast<int>(row), 1, choice.kind);
    SetCell(list, static_cast<int>(row), 2, choice.size);
  }
  // With the focus on Cancel, an Enter pressed at once restores nothing.
  SetFocus(GetDlgItem(hwnd(), IDCANCEL));
  return FALSE;  // the focus is set
}

std::optional<std::size_t> CRestoreDlg::Selected() const {
  // The search starts before the first row (-1) and answers -1 when nothing is selected.
  const LRESULT row = SendDlgItemMessageW(hwnd(), IDC_RESTORE_LIST, LVM_GETNEXTITEM,
                                          static_cast<WPARAM>(-1), LVNI_SELECTED);
  if (row < 0 || static_cast<std::size_t>(row) >= choices_.size()) return std::nullopt;
  if (!choices_[static_cast<std::size_t>(row)].usable) return std::nullopt;
  return static_cast<std::size_t>(row);
}

INT_PTR CRestoreDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.idFrom != IDC_RESTORE_LIST) return FALSE;
      if (header.code == LVN_ITEMCHANGED) {
        // This notification comes for a row losing the selection as well as for one gaining it, so
        // the state is asked afresh each time.
        EnableWindow(GetDlgItem(hwnd(), IDOK), Selected().has_value());
      } else if (header.code == NM_DBLCLK && Selected()) {
        chosen_ = Selected();
        EndDialog(hwnd(), IDOK);
      }
      return TRUE;
    }
    case WM_COMMAND:
      // An OK without a usable row is swallowed and the dialog stays open.
      if (LOWORD(wParam) == IDOK && Selected()) {
        chosen_ = Selected();
        EndDialog(hwnd(), IDOK);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(hwnd(), IDCANCEL);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace ruduvive::win32
