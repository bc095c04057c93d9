/*
 * Keeps the team list in step with the followed folders and serves its context menu. The watch
 * only posts kListed to the window; TakeListing then fetches the listing, redraws the rows and
 * takes in waited files that have come free. Attach has to run before Start, which copies the
 * window handle for the watch. Whatever may change the rows, the added folders or the waits ends
 * in FollowNow, which hands the watch the new set.
 */
#include "ui/win32/team_panel.h"

// After windows.h, which they build on.
#include <commctrl.h>
#include <shlobj.h>

#include "ops/desk_window.h"
#include "ops/texts/team_texts.h"
#include "platform/path_text.h"
#include "platform/win32/wide_text.h"
#include "store/remembered_paths.h"
#include "store/work_area.h"
#include "ui/win32/list_view_columns.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::win32 {
namespace {

namespace text = texts::team;
using platform::win32::Narrow;
using platform::win32::Widen;

// How often the folders to follow are compared with the rows: a take-in, a return or a
// discard may have changed them.
constexpr DWORD kFollowRowsMs = 1000;

// The row must exist already: this message takes it from wParam and only replaces the text of a
// cell.
void SetCell(HWND listView, int row, int column, const std::string& cell) {
  std::wstring wide = Widen(cell);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(listView, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void TeamPanel::Attach(HWND window, HWND listView, HWND status) {
  window_ = window;
  listView_ = listView;
  status_ = status;
  SetUpListColumns(listView_, text::kColumnTitles, kTeamColumnWidths, text::kColumnCount);
  NarrowColumnToFit(listView_, text::kColumnCount - 1);  // the folder, last
  // Screen readers read a control's window text; the list's is never drawn.
  SetWindowTextW(listView_, Widen(text::kListName).c_str());
}

void TeamPanel::Start() {
  if (watch_) return;
  HWND window = window_;
  // The callback runs for the watch's own thread, so it holds a copy of the handle and touches
  // nothing of the panel. Posting returns at once instead of waiting for the window.
  watch_ = std::make_unique<TeamWatch>([window] { PostMessageW(window, kListed, 0, 0); });
  FollowNow();
}

void TeamPanel::FollowNow() {
  followedAt_ = GetTickCount();
  if (watch_) watch_->Follow(team_.Folders(list_.rows()), team_.Waits());
}

void TeamPanel::TakeListing() {
  if (!watch_) return;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000300
  // it is 0x400, that is 1024 ms, and the folders are compared again.
  if (GetTickCount() - followedAt_ >= kFollowRowsMs) FollowNow();
  std::optional<TeamListing> listing = watch_->TakeListing();
  if (!listing) return;
  // Rebuilding the rows loses the selection, so it is done only when Show answers true.
  if (team_.Show(*listing)) ShowLines();
  if (team_.FreeWaits(*listing).empty()) return;
  const std::vector<WaitNews> news = waits_.TakeInFree(list_, *listing);
  for (const WaitNews& told : news) Tell(told);
  // The take-in may have changed both the rows and the waits, so the watch gets the new ones
  // before it is asked to list again.
  FollowNow();
  watch_->ListNow();
}

void TeamPanel::ShowLines() {
  const std::vector<TeamLine>& lines = team_.Lines();
  // Painting is off while the rows are deleted and refilled, which would flicker otherwise.
  SendMessageW(listView_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(listView_, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TeamLine& line = lines[i];
    std::wstring name = Widen(line.fileName);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = name.data();
    const int row = static_cast<int>(SendMessageW(listView_, LVM_INSERTITEMW, 0,
                                                  reinterpret_cast<LPARAM>(&item)));
    // In column order from column 1, as column 0 is the file name: column 1 reads cells[0], the
    // holder, and column 6 reads cells[5], the folder. A new column needs its entry here too.
    const std::string* cells[] = {&line.holder, &line.machine, &line.since,
                                  &line.how,    &line.state,   &line.folder};
    for (int column = 1; column < text::kColumnCount; ++column) {
      SetCell(listView_, row, column, *cells[column - 1]);
    }
  }
  SendMessageW(listView_, WM_SETREDRAW, TRUE, 0);
  // Turning painting on again does not draw what was held back.
  InvalidateRect(listView_, nullptr, TRUE);
}

void TeamPanel::OfferWaits(const std::vector<CommandOutcome>& outcomes) {
  // New waits are told by their position: with 2 before and 4 after, entries 2 and 3 are news.
  // This relies on new waits being added at the end. Each line replaces the one before, so the
  // last stays in view.
  const std::size_t before = team_.Waits().size();
  ruduvive::OfferWaits(list_.boxes(), team_, outcomes);
  for (std::size_t i = before; i < team_.Waits().size(); ++i) {
    Tell({text::WaitingLine(platform::NamePart(team_.Waits()[i])), {}});
  }
  FollowNow();
}

// The line of news, and for a file taken in the window's own message as well.
void TeamPanel::Tell(const WaitNews& news) {
  SetWindowTextW(status_, Widen(news.line).c_str());
  if (!news.notice.empty()) windowBoxes_.NoticeBox(news.notice);
}

void TeamPanel::OnContextMenu(LPARAM position) {
  // The casts to short keep the sign, as a screen left of the primary one has negative
  // coordinates: 0xFF38 is -200, not 65336.
  POINT at = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  const TeamLine* line = nullptr;
  if (position == -1) {  // the keyboard's menu key: the selected line
    const int row = static_cast<int>(SendMessageW(listView_, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    if (row >= 0 && row < static_cast<int>(team_.Lines().size())) line = &team_.Lines()[row];
    RECT place;
    GetWindowRect(listView_, &place);
    at = {place.left, place.top};
  } else {
    // The hit test wants client coordinates, while `at` stays in screen coordinates for the menu.
    LVHITTESTINFO hit = {};
    hit.pt = at;
    ScreenToClient(listView_, &hit.pt);
    const int row = static_cast<int>(SendMessageW(listView_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row >= 0 && row < static_cast<int>(team_.Lines().size())) line = &team_.Lines()[row];
  }
  // Messages are still handled while the menu is open and may replace the lines, so the path and
  // the folders are copied here and `line` is not used afterwards.
  const std::string waited = line != nullptr && line->waitedFor ? line->path : std::string();
  const std::vector<std::string> added = team_.AddedFolders();

  HMENU menu = CreatePopupMenu();
  if (!waited.empty()) {
    AppendMenuW(menu, MF_STRING, IDM_CANCEL_WAIT, Widen(text::kCancelWaitEntry).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuW(menu, MF_STRING, IDM_ADD_FOLDER, Widen(text::kAddFolderEntry).c_str());
  HMENU removable = CreatePopupMenu();
  for (std::size_t i = 0; i < added.size(); ++i) {
    AppendMenuW(removable, MF_STRING, IDM_REMOVE_FOLDER + i, Widen(added[i]).c_str());
  }
  AppendMenuW(menu, MF_POPUP | (added.empty() ? MF_GRAYED : 0),
              reinterpret_cast<UINT_PTR>(removable), Widen(text::kRemoveFolderEntry).c_str());
  // Returns the chosen id instead of sending a command, and 0 when the menu is dismissed, which
  // matches no branch below.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
  // Destroys the submenu of folders as well, since it is attached to this menu.
  DestroyMenu(menu);

  if (chosen == IDM_CANCEL_WAIT) {
    Tell(waits_.Cancel(list_.boxes(), waited));
  } else if (chosen == IDM_ADD_FOLDER) {
    AddFolder();
  } else if (chosen >= IDM_REMOVE_FOLDER && chosen < IDM_REMOVE_FOLDER + added.size()) {
    // The id's offset is the index into the copied folders: 0x8201 removes added[1].
    if (!team_.RemoveFolder(added[chosen - IDM_REMOVE_FOLDER]).ok()) {
      list_.boxes().ErrorBox(text::FoldersNotRemembered(work_area::Shown(TeamFoldersFile())));
    }
  }
  FollowNow();
}

void TeamPanel::AddFolder() {
  std::wstring caption = Widen(text::kChooseFolderCaption);
  BROWSEINFOW browse = {};
  browse.hwndOwner = window_;
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) return;
  wchar_t path[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListW(chosen, path);
  // The id list is the caller's to free, so it goes before the early return for a choice without a
  // file system path.
  CoTaskMemFree(chosen);
  if (!named) return;
  if (!team_.AddFolder(Narrow(path)).ok()) {
    list_.boxes().ErrorBox(text::FoldersNotRemembered(work_area::Shown(TeamFoldersFile())));
  }
}

}  // namespace ruduvive::win32
