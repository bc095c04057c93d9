#include "ui/win32/list_view_columns.h"

// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace ruduvive::win32 {

void SetUpListColumns(HWND listView, const texts::Text* titles, const int* widths, int count) {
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

}  // namespace ruduvive::win32
