#pragma once
// Binds the dialog's list view to the one include list: the list view holds no text of
// its own (every cell is asked for when it is drawn) and follows the list through its
// observer, and a click in the list view selects the row in the list. Files dropped on
// the list view are handed on as UTF-8 paths, in the shell's order. A row whose name or
// folder its column cuts short shows both whole in the list view's tip.

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "store/include_list.h"

namespace ruduvive::win32 {

class IncludeListView : public IncludeListObserver {
 public:
  using DropHandler = std::function<void(const std::vector<std::string>& paths)>;

  explicit IncludeListView(IncludeList& rows) : rows_(rows) {}
  ~IncludeListView() override;
  IncludeListView(const IncludeListView&) = delete;
  IncludeListView& operator=(const IncludeListView&) = delete;

  // Takes over the list view: its drops go to `onDrop`, its rows follow the list.
  void Attach(HWND listView, DropHandler onDrop);
  HWND hwnd() const { return listView_; }

  // The list view's notifications, as its parent receives them in WM_NOTIFY.
  void OnNotify(const NMHDR& header);

  void RowsReset() override;
  void RowAppended(int row) override;
  void RowRemoved(int row) override;
  void SelectionChanged() override;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  void TakeDrop(HDROP drop);
  void InsertRow(int row);
  void FillCell(NMLVDISPINFOW& info);
  void FollowClick(const NMLISTVIEW& change);
  void FillInfoTip(NMLVGETINFOTIPW& tip) const;
  bool CutShort(const std::wstring& text, int column) const;

  IncludeList& rows_;
  HWND listView_ = nullptr;
  DropHandler onDrop_;
  bool showingSelection_ = false;  // the list view's own change notices are ours
  std::wstring cellText_;          // the text of the cell asked for last
};

}  // namespace ruduvive::win32
