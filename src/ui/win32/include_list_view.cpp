/*
 * Keeps a list view control and the include list in step, both ways. Attach subclasses the control
 * to catch drops, registers as the list's observer and fills the control. After that the observer
 * calls insert, delete and select items, while OnNotify supplies cell contents on request and
 * passes selection changes back to the list. Items carry no data of their own, so an item's index
 * must equal its row in the list.
 */
#include "ui/win32/include_list_view.h"

#include "platform/win32/wide_text.h"

namespace ruduvive::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The first call gives the length without the terminating null, but the second needs room for it:
// a path of 10 characters is read into 11 and cut back to 10.
std::wstring DroppedPath(HDROP drop, UINT index) {
  const UINT length = DragQueryFileW(drop, index, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  DragQueryFileW(drop, index, path.data(), length + 1);
  path.resize(length);
  return path;
}

}  // namespace

// The list and the subclass both hold a raw pointer to this object, so both must let go of it
// here.
IncludeListView::~IncludeListView() {
  rows_.SetObserver(nullptr);
  if (listView_ != nullptr) RemoveWindowSubclass(listView_, SubclassProc, kSubclassId);
}

void IncludeListView::Attach(HWND listView, DropHandler onDrop) {
  listView_ = listView;
  onDrop_ = std::move(onDrop);
  SetWindowSubclass(listView_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  rows_.SetObserver(this);
  // Rows added before the observer was set were never announced, so they are inserted now.
  RowsReset();
}

LRESULT CALLBACK IncludeListView::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  if (message == WM_DROPFILES) {
    reinterpret_cast<IncludeListView*>(self)->TakeDrop(reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    // The control can go before this object does; with a null handle the observer calls and the
    // destructor leave it alone.
    reinterpret_cast<IncludeListView*>(self)->listView_ = nullptr;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The drop's memory is given back before the take-in, which may show boxes for a while.
void IncludeListView::TakeDrop(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) paths.push_back(platform::win32::Narrow(DroppedPath(drop, i)));
  DragFinish(drop);
  if (onDrop_ && !paths.empty()) onDrop_(paths);
}

void IncludeListView::InsertRow(int row) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = row;
  item.pszText = LPSTR_TEXTCALLBACKW;
  item.iImage = I_IMAGECALLBACK;
  SendMessageW(listView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void IncludeListView::RowsReset() {
  if (listView_ == nullptr) return;
  SendMessageW(listView_, LVM_DELETEALLITEMS, 0, 0);
  for (int row = 0; row < rows_.Count(); ++row) InsertRow(row);
  SelectionChanged();
}

void IncludeListView::RowAppended(int row) {
  if (listView_ != nullptr) InsertRow(row);
}

void IncludeListView::RowRemoved(int row) {
  if (listView_ != nullptr) SendMessageW(listView_, LVM_DELETEITEM, row, 0);
}

void IncludeListView::SelectionChanged() {
  if (listView_ == nullptr) return;
  // Setting item states makes the control send LVN_ITEMCHANGED before SendMessageW returns.
  // Without this flag FollowClick would take the clearing below for the user's and deselect the
  // row in the list.
  showingSelection_ = true;
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // Index -1 addresses all items at once.
  SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(&state));
  const int selected = rows_.Selected();
  if (selected >= 0) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(listView_, LVM_SETITEMSTATE, selected, reinterpret_cast<LPARAM>(&state));
  }
  showingSelection_ = false;
}

void IncludeListView::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != listView_) return;
  if (header.code == LVN_GETDISPINFOW) {
    FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
  } else if (header.code == LVN_ITEMCHANGED) {
    FollowClick(reinterpret_cast<const NMLISTVIEW&>(header));
  }
}

void IncludeListView::FillCell(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if (item.iItem < 0 || item.iItem >= rows_.Count()) return;
  const IncludeList::Row& row = rows_.At(item.iItem);
  if (item.mask & LVIF_TEXT) {
    const std::string* cells[] = {&row.entry.fileName, &row.entry.sourceFolder,
                                  &row.entry.modifiedText};
    // The control reads the text after this method has returned, so it is kept in a member; a
    // local string would be gone by then.
    cellText_ = item.iSubItem >= 0 && item.iSubItem < 3
                    ? platform::win32::Widen(*cells[item.iSubItem])
                    : std::wstring();
    item.pszText = cellText_.data();
  }
  if (item.mask & LVIF_IMAGE) item.iImage = row.imageIndex;
}

// The user's click changes the list view's selection; the list follows it.
void IncludeListView::FollowClick(const NMLISTVIEW& change) {
  if (showingSelection_ || !(change.uChanged & LVIF_STATE) || change.iItem < 0) return;
  const bool wasSelected = change.uOldState & LVIS_SELECTED;
  const bool isSelected = change.uNewState & LVIS_SELECTED;
  // Each row reports its own change. If row 5 is reported selected before row 2 is reported
  // deselected, the list already stands at 5 and the notice for 2 must not clear it.
  if (isSelected && !wasSelected) {
    rows_.Select(change.iItem);
  } else if (wasSelected && !isSelected && rows_.Selected() == change.iItem) {
    rows_.Select(-1);
  }
}

}  // namespace ruduvive::win32
