#include "ui/win32/main_window.h"

// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>
#include <vector>

#include "ops/desk_window.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/team_texts.h"
#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/about_dlg.h"
#include "ui/win32/list_view_columns.h"
#include "ui/win32/resource_ids.h"
#include "ui/win32/restore_dlg.h"

namespace ruduvive::win32 {
namespace {

struct Tool {
  int controlId;
  std::wstring text;
};

std::vector<Tool> ToolTexts() {
  using platform::win32::Widen;
  using texts::TipWithAccessKey;
  return {
      {IDC_RETURN, Widen(TipWithAccessKey(texts::kTipReturn, texts::kReturnName))},
      {IDC_DISCARD, Widen(TipWithAccessKey(texts::kTipDiscard, texts::kDiscardName))},
      {IDC_SOURCE_FOLDER,
       Widen(TipWithAccessKey(texts::kTipSourceFolder, texts::kSourceFolderName))},
      {IDC_BACKUP_FOLDER,
       Widen(TipWithAccessKey(texts::kTipBackupFolder, texts::kBackupFolderName))},
      {IDC_OPEN_WITH, Widen(TipWithAccessKey(texts::kTipOpenWith, texts::kOpenWithName))},
      {IDC_ABOUT, Widen(TipWithAccessKey(texts::kTipAbout, texts::kAboutName))},
      // No width is set that would wrap it.
      {IDC_INCLUDE_LIST, Widen(texts::ListToolTip())},
  };
}

// How wide each digit is in the font selected into `dc`; 0 where it cannot be measured.
DigitWidth DigitWidthIn(HDC dc) {
  return [dc](char digit) {
    const wchar_t wide = static_cast<wchar_t>(digit);
    SIZE size;
    return GetTextExtentPoint32W(dc, &wide, 1, &size) ? static_cast<int>(size.cx) : 0;
  };
}

// The clock keeps its right edge and grows to the left where the dialog's font needs
// more than its width for the whole time: it does not scroll sideways.
void WidenToFit(HWND clock) {
  HDC dc = GetDC(clock);
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(clock, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font);
  const std::wstring text = platform::win32::Widen(WidestClockText(DigitWidthIn(dc)));
  SIZE needed = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &needed);
  SelectObject(dc, previous);
  ReleaseDC(clock, dc);

  const DWORD margins = static_cast<DWORD>(SendMessageW(clock, EM_GETMARGINS, 0, 0));
  const int caret = 2 * GetSystemMetrics(SM_CXBORDER);
  const int width = needed.cx + LOWORD(margins) + HIWORD(margins) + caret;
  RECT place;
  GetWindowRect(clock, &place);
  MapWindowPoints(nullptr, GetParent(clock), reinterpret_cast<POINT*>(&place), 2);
  if (place.right - place.left >= width) return;
  SetWindowPos(clock, nullptr, place.right - width, place.top, width, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

struct MenuEntry {
  UINT id;  // 0: a separator
  std::string text;
};

// The row's context menu, in order; a tab stands before the keys an entry has.
std::vector<MenuEntry> RowMenuEntries() {
  using texts::WithAccessKey;
  const std::string tab = "\t";
  return {
      {IDM_OPEN, WithAccessKey(texts::kOpenEntry) + tab + std::string(texts::kOpenShortcut)},
      {IDM_OPEN_WITH, texts::OpenWithEntry()},
      {IDM_SOURCE_FOLDER, WithAccessKey(texts::kSourceFolderName)},
      {0, ""},
      {IDM_RETURN, WithAccessKey(texts::kReturnName)},
      {IDM_DISCARD,
       WithAccessKey(texts::kDiscardName) + tab + std::string(texts::kDiscardShortcut)},
      {IDM_RESTORE, std::string(texts::restore::kMenuEntry)},
      {0, ""},
      {IDM_ROW_ABOUT, std::string(texts::kAboutMenuEntry)},
  };
}

// The entry a double-click runs is the menu's default, shown in bold.
HMENU CreateRowMenu() {
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : RowMenuEntries()) {
    if (entry.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, entry.id, platform::win32::Widen(entry.text).c_str());
    }
  }
  SetMenuDefaultItem(menu, IDM_OPEN, FALSE);
  return menu;
}

void RegisterCommonControls() {
  INITCOMMONCONTROLSEX classes = {sizeof classes,
                                  ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES |
                                      ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
}

}  // namespace

MainWindow::MainWindow()
    : dropListCtrl_(rows_, listBoxes_, icons_),
      filerDlg_(dropListCtrl_, commandBoxes_, shell_),
      listView_(rows_),
      team_(dropListCtrl_, commandBoxes_),
      pictures_{{{IDC_ABOUT, IDB_ABOUT, &texts::kAboutName, nullptr, nullptr},
                 {IDC_OPEN_WITH, IDB_OPEN_WITH, &texts::kOpenWithName, nullptr, nullptr},
                 {IDC_BACKUP_FOLDER, IDB_BACKUP_FOLDER, &texts::kBackupFolderName, nullptr,
                  nullptr},
                 {IDC_SOURCE_FOLDER, IDB_SOURCE_FOLDER, &texts::kSourceFolderName, nullptr,
                  nullptr},
                 {IDC_DISCARD, IDB_DISCARD, &texts::kDiscardName, nullptr, nullptr},
                 {IDC_RETURN, IDB_RETURN, &texts::kReturnName, nullptr, nullptr}}} {
  RegisterCommonControls();
  dropListCtrl_.SetProgress(copies_);
  // A held file dropped here is refused, and its stale hold offered for breaking.
  dropListCtrl_.SetOffersBreak(true);
  icon_ = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
  StartUpBeforeWindow();
}

// The window goes first; the buttons only showed the pictures, which are ours.
MainWindow::~MainWindow() {
  if (hwnd() != nullptr) DestroyWindow(hwnd());
  for (PictureButton& picture : pictures_) {
    if (picture.picture != nullptr) DeleteObject(picture.picture);
  }
}

bool MainWindow::Create() { return CreateModeless(IDD_FILER_DIALOG, nullptr) != nullptr; }

void MainWindow::DoModal() {
  if (!started_) return;
  if (hwnd() == nullptr && !Create()) return;
  MSG message;
  TakeInWaitingFiles();
  // The team view's first listing comes once the window is on the screen.
  team_.Start();
  while (!closed_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for whoever loops outside
      break;
    }
    if (got < 0) break;
    if (!PreTranslateMessage(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    TakeInWaitingFiles();
    if (!closed_) team_.TakeListing();
  }
}

bool MainWindow::PreTranslateMessage(MSG& message) {
  if (hwnd() == nullptr || (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd))) {
    return false;
  }
  if (tooltip_ != nullptr) {
    SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
  }
  return IsDialogMessageW(hwnd(), &message);
}

INT_PTR MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    case WM_SYSCOMMAND:
      return OnSysCommand(static_cast<UINT>(wParam));
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
      return TRUE;
    case WM_TIMER:
      UpdateClock();
      return FALSE;
    case WM_PAINT:
      return OnPaint();
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(icon_);
    case TeamPanel::kListed:  // only wakes the loop, which takes the listing
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL MainWindow::OnInitDialog() {
  BindControls();
  ShowTexts();
  AppendAboutEntry();
  SetIcons();
  InitColumnsAndBitmaps();
  FitInto(WorkAreaOf(hwnd()));
  StartUpInWindow();
  StartClock();
  // Above the other windows before the tooltip control exists: Wine keeps a window that
  // already owns a topmost popup out of the topmost band.
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  CreateTooltips();
  // The focus shows from the start, not only once the keyboard has been used.
  SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  return TRUE;  // the focus goes to the first tab stop, the close button
}

// From here on the boxes of the list and of the commands have their owners.
void MainWindow::BindControls() {
  for (PictureButton& picture : pictures_) picture.button = GetDlgItem(hwnd(), picture.controlId);
  HWND listView = GetDlgItem(hwnd(), IDC_INCLUDE_LIST);
  listView_.Attach(listView, [this](const std::vector<std::string>& paths) { TakeIn(paths); });
  icons_.Attach(listView);
  clock_ = GetDlgItem(hwnd(), IDC_CLOCK);
  team_.Attach(hwnd(), GetDlgItem(hwnd(), IDC_TEAM_LIST), GetDlgItem(hwnd(), IDC_TEAM_STATUS));
  listBoxes_.SetOwner(listView);
  commandBoxes_.SetOwner(hwnd());
  copies_.SetDesk(hwnd());
  shell_.SetMainWindow(hwnd());
}

// The template's texts are the Japanese ones.
void MainWindow::ShowTexts() {
  SetWindowTextW(hwnd(), platform::win32::Widen(texts::kWindowCaption).c_str());
  SetDlgItemTextW(hwnd(), IDOK, platform::win32::Widen(texts::kCloseButton).c_str());
}

void MainWindow::AppendAboutEntry() {
  HMENU systemMenu = GetSystemMenu(hwnd(), FALSE);
  if (systemMenu == nullptr) return;
  // String 101 holds the Japanese entry; the user's language may have another.
  AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX,
              platform::win32::Widen(texts::kAboutMenuEntry).c_str());
}

void MainWindow::SetIcons() {
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void MainWindow::InitColumnsAndBitmaps() {
  HWND listView = listView_.hwnd();
  SetUpListColumns(listView, texts::kColumnTitles, kColumnWidths, 3);
  // The source folder gives way to the name and the time (its tooltip shows it whole).
  NarrowColumnToFit(listView, 1);
  // Screen readers read a control's window text: a bitmap button keeps its name and its
  // access key there, behind the picture. The list's text is never drawn; the clock's
  // name is its hidden label's.
  SetWindowTextW(listView, platform::win32::Widen(texts::kListName).c_str());
  SetDlgItemTextW(hwnd(), IDC_CLOCK_NAME, platform::win32::Widen(texts::kClockName).c_str());
  for (PictureButton& picture : pictures_) {
    const std::wstring name = platform::win32::Widen(texts::WithAccessKey(*picture.name));
    SetWindowTextW(picture.button, name.c_str());
  }
  // A picture that does not load leaves its button blank.
  for (PictureButton& picture : pictures_) {
    picture.picture = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture.bitmapId));
    if (picture.picture == nullptr) continue;
    SendMessageW(picture.button, BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(picture.picture));
  }
}

void MainWindow::FitInto(const RECT& workArea) {
  const double factor = FactorToFit(hwnd(), workArea);
  if (factor < 1) {
    scale_.Apply(hwnd(), factor);
    HWND listView = listView_.hwnd();
    for (int column = 0; column < 3; ++column) {
      const auto width = static_cast<double>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, column, 0));
      SendMessageW(listView, LVM_SETCOLUMNWIDTH, column, static_cast<LPARAM>(width * factor + 0.5));
    }
    for (int column = 0; column < texts::team::kColumnCount; ++column) {
      SendMessageW(team_.listView(), LVM_SETCOLUMNWIDTH, column,
                   static_cast<LPARAM>(kTeamColumnWidths[column] * factor + 0.5));
    }
    NarrowColumnToFit(listView, 1);
    NarrowColumnToFit(team_.listView(), texts::team::kColumnCount - 1);
    for (PictureButton& picture : pictures_) {
      if (picture.picture == nullptr) continue;
      picture.picture = ScaledPicture(picture.picture, factor);
      SendMessageW(picture.button, BM_SETIMAGE, IMAGE_BITMAP,
                   reinterpret_cast<LPARAM>(picture.picture));
    }
  }
  KeepWithin(hwnd(), workArea);
}

void MainWindow::StartClock() {
  WidenToFit(clock_);
  SendMessageW(clock_, EM_SETREADONLY, TRUE, 0);
  SetTimer(hwnd(), kClockTimer, kClockPeriodMs, nullptr);
}

// Without TTS_ALWAYSTIP: the tips show only while this window is the active one.
void MainWindow::CreateTooltips() {
  tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (tooltip_ == nullptr) return;
  for (Tool& tool : ToolTexts()) {
    TTTOOLINFOW info = {};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = hwnd();
    info.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(hwnd(), tool.controlId));
    info.lpszText = tool.text.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
}

// Every timer message refreshes the clock, whichever timer sent it.
void MainWindow::UpdateClock() {
  const std::wstring text = platform::win32::Widen(CFilerDlg::ClockText());
  SendMessageW(clock_, EM_SETSEL, 0, -1);
  SendMessageW(clock_, EM_SCROLLCARET, 0, 0);
  SendMessageW(clock_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Minimised, the window shows its icon centred; otherwise the dialog paints as usual.
bool MainWindow::OnPaint() {
  if (!IsIconic(hwnd())) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd(), &paint);
  SendMessageW(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(hwnd(), &client);
  const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, icon_);
  EndPaint(hwnd(), &paint);
  return true;
}

// The system keeps the low four bits of a command id for itself. The menu's About entry
// does what the About button does.
bool MainWindow::OnSysCommand(UINT command) {
  if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
  RunButtonCommand(IDC_ABOUT);
  return true;
}

void MainWindow::OnCommand(int controlId) {
  if (controlId == IDOK || controlId == IDCANCEL) {
    EndModal();
  } else {
    RunButtonCommand(controlId);
  }
}

void MainWindow::OnNotify(const NMHDR& header) {
  listView_.OnNotify(header);
  if (header.idFrom != IDC_INCLUDE_LIST) return;
  if (header.code == NM_DBLCLK) OpenWorkCopy();
  if (header.code == LVN_KEYDOWN) OnListKey(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
}

void MainWindow::OnListKey(WORD key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (shift || alt) return;
  if (key == 'O' && control) RunRowCommand(IDM_OPEN);
  if (key == VK_DELETE && !control) RunRowCommand(IDM_DISCARD);
}

// Every command has saved its changes before it returned; only a save that failed is
// tried once more, and told if it fails again.
void MainWindow::EndModal() {
  closed_ = true;
  team_.Stop();
  dropListCtrl_.SaveBeforeEnd();
  filerDlg_.EndRun();
  DestroyWindow(hwnd());
}

// Before anything is touched or shown: a second desk on this folder ends silently, and
// whatever the start creates is told with boxes of no owner.
void MainWindow::StartUpBeforeWindow() {
  filerDlg_.SetWindow(*this);
  started_ = filerDlg_.StartBeforeWindow() == StartOutcome::kStarted;
}

// The working area again, now with the window as the notices' owner, then the list.
void MainWindow::StartUpInWindow() { filerDlg_.Start(); }

void MainWindow::RunButtonCommand(int controlId) {
  switch (controlId) {
    case IDC_RETURN:
      filerDlg_.ReturnFile();
      break;
    case IDC_DISCARD:
      filerDlg_.DiscardFile();
      break;
    case IDC_SOURCE_FOLDER:
      filerDlg_.OpenSourceFolder();
      break;
    case IDC_BACKUP_FOLDER:
      filerDlg_.OpenBackupFolder();
      break;
    case IDC_OPEN_WITH:
      filerDlg_.OpenWith();
      break;
    case IDC_ABOUT:
      filerDlg_.ShowAboutBox();
      break;
    default:
      break;
  }
}

void MainWindow::OpenWorkCopy() { filerDlg_.OpenWorkCopy(); }

void MainWindow::ShowAboutBox() { CAboutDlg(hwnd()).DoModal(); }

std::optional<std::size_t> MainWindow::ChooseSnapshot(const std::string& fileName,
                                                      const std::vector<SnapshotChoice>& choices) {
  return CRestoreDlg(hwnd(), fileName, choices).DoModal();
}

void MainWindow::OnContextMenu(HWND from, LPARAM position) {
  if (from == team_.listView()) {
    team_.OnContextMenu(position);
    return;
  }
  HWND listView = listView_.hwnd();
  if (from != listView) return;
  POINT at = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {  // the keyboard's menu key: the selected row
    if (rows_.SelectedCount() == 0) return;
    RECT cell = {};
    cell.left = LVIR_BOUNDS;
    SendMessageW(listView, LVM_GETITEMRECT, rows_.Selected(), reinterpret_cast<LPARAM>(&cell));
    at = {cell.left, cell.bottom};
    ClientToScreen(listView, &at);
  } else {
    LVHITTESTINFO hit = {};
    hit.pt = at;
    ScreenToClient(listView, &hit.pt);
    const int row = static_cast<int>(SendMessageW(listView, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0) return;
    rows_.Select(row);
  }
  HMENU menu = CreateRowMenu();
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd(), nullptr));
  DestroyMenu(menu);
  RunRowCommand(chosen);
}

// 0 is no entry: the menu was closed without a choice.
void MainWindow::RunRowCommand(UINT entryId) {
  switch (entryId) {
    case IDM_OPEN:
      OpenWorkCopy();
      break;
    case IDM_OPEN_WITH:
      RunButtonCommand(IDC_OPEN_WITH);
      break;
    case IDM_SOURCE_FOLDER:
      RunButtonCommand(IDC_SOURCE_FOLDER);
      break;
    case IDM_RETURN:
      RunButtonCommand(IDC_RETURN);
      break;
    case IDM_DISCARD:
      RunButtonCommand(IDC_DISCARD);
      break;
    case IDM_RESTORE:
      filerDlg_.RestoreFromBackup();
      break;
    case IDM_ROW_ABOUT:
      RunButtonCommand(IDC_ABOUT);
      break;
    default:
      break;
  }
}

// An item held by somebody else may be waited for.
void MainWindow::TakeIn(const std::vector<std::string>& paths) {
  team_.OfferWaits(dropListCtrl_.TakeInEach(paths));
}

void MainWindow::TakeInWaitingFiles() {
  if (channel_ == nullptr) return;
  for (const std::vector<std::string>& files : channel_->TakeWaiting()) {
    if (closed_) return;
    BringToFront();
    TakeIn(files);
  }
}

void MainWindow::BringToFront() {
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  SetForegroundWindow(hwnd());
}

}  // namespace ruduvive::win32
