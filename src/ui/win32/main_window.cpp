#include "ui/win32/main_window.h"

// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>
#include <vector>

#include "ops/desk_window.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/about_dlg.h"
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
  return {
      {IDC_RETURN, Widen(texts::kTipReturn)},
      {IDC_DISCARD, Widen(texts::kTipDiscard)},
      {IDC_SOURCE_FOLDER, Widen(texts::kTipSourceFolder)},
      {IDC_BACKUP_FOLDER, Widen(texts::kTipBackupFolder)},
      {IDC_OPEN_WITH, Widen(texts::kTipOpenWith)},
      {IDC_ABOUT, Widen(texts::kTipAbout)},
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

void RegisterCommonControls() {
  INITCOMMONCONTROLSEX classes = {sizeof classes,
                                  ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES |
                                      ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
}

}  // namespace

MainWindow::MainWindow()
    : list_(rows_, listBoxes_, icons_),
      commands_(list_, commandBoxes_, shell_),
      listView_(rows_),
      pictures_{{{IDC_ABOUT, IDB_ABOUT, nullptr, nullptr},
                 {IDC_OPEN_WITH, IDB_OPEN_WITH, nullptr, nullptr},
                 {IDC_BACKUP_FOLDER, IDB_BACKUP_FOLDER, nullptr, nullptr},
                 {IDC_SOURCE_FOLDER, IDB_SOURCE_FOLDER, nullptr, nullptr},
                 {IDC_DISCARD, IDB_DISCARD, nullptr, nullptr},
                 {IDC_RETURN, IDB_RETURN, nullptr, nullptr}}} {
  RegisterCommonControls();
  list_.SetProgress(copies_);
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
    default:
      return FALSE;
  }
}

BOOL MainWindow::OnInitDialog() {
  BindControls();
  AppendAboutEntry();
  SetIcons();
  InitColumnsAndBitmaps();
  StartUpInWindow();
  StartClock();
  // Above the other windows before the tooltip control exists: Wine keeps a window that
  // already owns a topmost popup out of the topmost band.
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  CreateTooltips();
  return TRUE;  // the focus goes to the first tab stop, the close button
}

// From here on the boxes of the list and of the commands have their owners.
void MainWindow::BindControls() {
  for (PictureButton& picture : pictures_) picture.button = GetDlgItem(hwnd(), picture.controlId);
  HWND listView = GetDlgItem(hwnd(), IDC_INCLUDE_LIST);
  listView_.Attach(listView, [this](const std::vector<std::string>& paths) { TakeIn(paths); });
  icons_.Attach(listView);
  clock_ = GetDlgItem(hwnd(), IDC_CLOCK);
  listBoxes_.SetOwner(listView);
  commandBoxes_.SetOwner(hwnd());
  copies_.SetDesk(hwnd());
  shell_.SetMainWindow(hwnd());
}

void MainWindow::AppendAboutEntry() {
  HMENU systemMenu = GetSystemMenu(hwnd(), FALSE);
  if (systemMenu == nullptr) return;
  wchar_t text[256] = {};
  if (LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 256) <= 0) return;
  AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, text);
}

void MainWindow::SetIcons() {
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void MainWindow::InitColumnsAndBitmaps() {
  HWND listView = listView_.hwnd();
  SendMessageW(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  for (int column = 0; column < 3; ++column) {
    std::wstring title = platform::win32::Widen(texts::kColumnTitles[column]);
    LVCOLUMNW description = {};
    description.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    description.cx = kColumnWidths[column];
    description.pszText = title.data();
    description.iSubItem = column;
    SendMessageW(listView, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&description));
  }
  // A picture that does not load leaves its button blank.
  for (PictureButton& picture : pictures_) {
    picture.picture = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture.bitmapId));
    if (picture.picture == nullptr) continue;
    SendMessageW(picture.button, BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(picture.picture));
  }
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
  if (header.idFrom == IDC_INCLUDE_LIST && header.code == NM_DBLCLK) OpenWorkCopy();
}

// Every command has saved its changes before it returned; only a save that failed is
// tried once more, and told if it fails again.
void MainWindow::EndModal() {
  closed_ = true;
  list_.SaveBeforeEnd();
  DestroyWindow(hwnd());
}

// Before anything is touched or shown: a second desk on this folder ends silently, and
// whatever the start creates is told with boxes of no owner.
void MainWindow::StartUpBeforeWindow() {
  commands_.SetWindow(*this);
  started_ = commands_.StartBeforeWindow() == StartOutcome::kStarted;
}

// The working area again, now with the window as the notices' owner, then the list.
void MainWindow::StartUpInWindow() { commands_.Start(); }

void MainWindow::RunButtonCommand(int controlId) {
  switch (controlId) {
    case IDC_RETURN:
      commands_.ReturnFile();
      break;
    case IDC_DISCARD:
      commands_.DiscardFile();
      break;
    case IDC_SOURCE_FOLDER:
      commands_.OpenSourceFolder();
      break;
    case IDC_BACKUP_FOLDER:
      commands_.OpenBackupFolder();
      break;
    case IDC_OPEN_WITH:
      commands_.OpenWith();
      break;
    case IDC_ABOUT:
      commands_.ShowAboutBox();
      break;
    default:
      break;
  }
}

void MainWindow::OpenWorkCopy() { commands_.OpenWorkCopy(); }

void MainWindow::ShowAboutBox() { CAboutDlg(hwnd()).DoModal(); }

std::optional<std::size_t> MainWindow::ChooseSnapshot(const std::string& fileName,
                                                      const std::vector<SnapshotChoice>& choices) {
  return CRestoreDlg(hwnd(), fileName, choices).DoModal();
}

void MainWindow::OnContextMenu(HWND from, LPARAM position) {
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
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, IDM_RESTORE,
              platform::win32::Widen(std::string(texts::restore::kMenuEntry)).c_str());
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd(), nullptr));
  DestroyMenu(menu);
  if (chosen == IDM_RESTORE) commands_.RestoreFromBackup();
}

void MainWindow::TakeIn(const std::vector<std::string>& paths) { list_.TakeIn(paths); }

}  // namespace ruduvive::win32
