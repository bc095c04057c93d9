/*
 * Keeps a list view and the include list in step in both directions. Changes in the list arrive
 * through the observer methods and become list view messages; clicks arrive through OnNotify and
 * become Select calls. Rows are inserted without text or icon, and FillCell supplies both from
 * rows_ when the control asks, so row numbers must match on both sides. A window subclass catches
 * the file drops.
 */
#include "ui/win32/include_list_view.h"

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace ruduvive::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The first call returns the length without the terminating NUL, so a path of 10 characters gets a
// buffer of 11 and is then cut back to 10.
std::wstring DroppedPath(HDROP drop, UINT index) {
  const UINT length = DragQueryFileW(drop, index, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  DragQueryFileW(drop, index, path.data(), length + 1);
  path.resize(length);
  return path;
}

}  // namespace

// The list and the subclass both hold a raw pointer to this object, so both links are cut here. A
// null handle means that the window went first and took its subclass along.
IncludeListView::~IncludeListView() {
  rows_.SetObserver(nullptr);
  if (listView_ != nullptr) RemoveWindowSubclass(listView_, SubclassProc, kSubclassId);
}

void IncludeListView::Attach(HWND listView, DropHandler onDrop) {
  listView_ = listView;
  onDrop_ = std::move(onDrop);
  SetWindowSubclass(listView_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  rows_.SetObserver(this);
  // Brings in the rows and the selection the list already has.
  RowsReset();
}

LRESULT CALLBACK IncludeListView::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  if (message == WM_DROPFILES) {
    reinterpret_cast<IncludeListView*>(self)->TakeDrop(reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  // The subclass has to come off before the window is gone. The null handle then turns later
  // observer calls into no-ops, and the message still goes on to the control.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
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

// Setting item states makes the control send LVN_ITEMCHANGED before SendMessageW returns. The flag
// keeps FollowClick out meanwhile: without it, clearing the row that the list still has selected
// would end in Select(-1).
void IncludeListView::SelectionChanged() {
  if (listView_ == nullptr) return;
  showingSelection_ = true;
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // Item -1 addresses all items, so no earlier selection or focus stays behind when the list has
  // none.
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
    // The control reads the answer from this same structure, hence the cast that makes it
    // writable.
    FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
  } else if (header.code == LVN_ITEMCHANGED) {
    FollowClick(reinterpret_cast<const NMLISTVIEW&>(header));
  } else if (header.code == LVN_GETINFOTIPW) {
    FillInfoTip(*reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header)));
  }
}

// The row's name and folder, each on a line of its own; no tip where both show whole.
void IncludeListView::FillInfoTip(NMLVGETINFOTIPW& tip) const {
  if (tip.pszText == nullptr || tip.cchTextMax <= 0) return;
  tip.pszText[0] = L'\0';
  if (tip.iItem < 0 || tip.iItem >= rows_.Count()) return;
  const IncludeEntry& entry = rows_.At(tip.iItem).entry;
  const std::wstring name = platform::win32::Widen(entry.fileName);
  const std::wstring folder = platform::win32::Widen(entry.sourceFolder);
  if (!CutShort(name, 0) && !CutShort(folder, 1)) return;
  const std::wstring text = name + L"\r\n" + folder;
  // One place is kept for the NUL: a buffer of 80 takes at most 79 characters, and longer text is
  // cut.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
  text.copy(tip.pszText, length);
  tip.pszText[length] = L'\0';
}

// The cell's margins as the list view draws them; the first column also holds the icon.
bool IncludeListView::CutShort(const std::wstring& text, int column) const {
  constexpr int kCellMargins = 12;
  const int icon = column == 0 ? GetSystemMetrics(SM_CXSMICON) + 4 : 0;
  const auto needed = static_cast<int>(
      SendMessageW(listView_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
  const auto width = static_cast<int>(SendMessageW(listView_, LVM_GETCOLUMNWIDTH, column, 0));
  // In column 1 a text 100 pixels wide needs 112: a width of 111 cuts it short, 112 does not.
  return needed + kCellMargins + icon > width;
}

void IncludeListView::FillCell(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if (item.iItem < 0 || item.iItem >= rows_.Count()) return;
  const IncludeList::Row& row = rows_.At(item.iItem);
  if (item.mask & LVIF_TEXT) {
    const std::string* cells[] = {&row.entry.fileName, &row.entry.sourceFolder,
                                  &row.entry.modifiedText};
    // The control reads the text after this method has returned, so it must sit in a member and
    // not in a local. The next text request overwrites it.
    cellText_ = item.iSubItem >= 0 && item.iSubItem < 3
                    ? platform::win32::Widen(*cells[item.iSubItem])
                    : std::wstring();
    item.pszText = cellText_.data();
  }
  if (item.mask & LVIF_IMAGE) item.iImage = row.imageIndex;
}

// The user's click changes the list view's selection; the list follows it.
void IncludeListView::FollowClick(const NMLISTVIEW& change) {
  // Moving from row 2 to row 5 brings a notice for each. If the loss of 2 comes first, the list
  // goes to -1 and then to 5; if it comes second, Selected() is already 5 and the loss is ignored.
  if (showingSelection_ || !(change.uChanged & LVIF_STATE) || change.iItem < 0) return;
  const bool wasSelected = change.uOldState & LVIS_SELECTED;
  const bool isSelected = change.uNewState & LVIS_SELECTED;
  if (isSelected && !wasSelected) {
    rows_.Select(change.iItem);
  } else if (wasSelected && !isSelected && rows_.Selected() == change.iItem) {
    rows_.Select(-1);
  }
}

}  // namespace ruduvive::win32
