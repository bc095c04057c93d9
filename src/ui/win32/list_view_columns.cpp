/*
 * Sets up a report list's columns and later shrinks one of them to the space the others leave.
 * Narrowing measures the columns present, so it belongs after the setup.
 */
#include "ui/win32/list_view_columns.h"

// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/wide_text.h"

namespace ruduvive::win32 {

void SetUpListColumns(HWND listView, const texts::Text* titles, const int* widths, int count) {
  // The mask of 0 replaces the whole extended style, so styles set earlier are lost.
  SendMessageW(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  for (int column = 0; column < count; ++column) {
    std::wstring title = platform::win32::Widen(titles[column]);
    LVCOLUMNW description = {};
    description.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    description.cx = widths[column];
    description.pszText = title.data();
    description.iSubItem = column;
    SendMessageW(listView, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&description));
  }
}

void NarrowColumnToFit(HWND listView, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(listView, LVM_GETHEADER, 0, 0));
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  int others = 0;
  for (int i = 0; i < count; ++i) {
    if (i != column) others += static_cast<int>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, i, 0));
  }
  RECT client = {};
  GetClientRect(listView, &client);
  int room = client.right - client.left;
  // The client area already leaves out a scroll bar that is shown.
  if ((GetWindowLongW(listView, GWL_STYLE) & WS_VSCROLL) == 0) room -= GetSystemMetrics(SM_CXVSCROLL);
  // With 400 pixels of room and 270 taken by the others, 130 are left. The floor of 24 keeps the
  // column visible even when the others fill the list.
  const int fits = std::max(room - others, 24);
  // A column that already fits keeps its width; it is never widened.
  if (SendMessageW(listView, LVM_GETCOLUMNWIDTH, column, 0) > fits) {
    SendMessageW(listView, LVM_SETCOLUMNWIDTH, column, fits);
  }
}

}  // namespace ruduvive::win32
