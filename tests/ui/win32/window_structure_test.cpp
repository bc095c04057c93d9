// The main window as it stands after its start: read back from the real window.

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

#include "ops/desk_window.h"
#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

using platform::win32::Narrow;

// A name longer than 63 characters comes back cut, and a failed call leaves the zeroed buffer and
// so an empty string. The comparison with the table is exact, case included.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct ControlLayout {
  int id;
  const wchar_t* className;
  const char* text;
  DialogPlace place;
  LONG style;
  LONG exStyle;
};

// In template order, which is the tab order. The places are those the Qt window takes
// too: read back here from the window that the resources make.
// The picture buttons' texts are their names and access keys, which the system's
// accessibility layer reads; the pictures hide them.
const ControlLayout kControls[] = {
    {IDOK, L"Button", "閉じる", kClosePlace, 0x50010001, 0},
    {IDC_INCLUDE_LIST, L"SysListView32", "取り込んだファイル", kListPlace, 0x5081000D,
     WS_EX_ACCEPTFILES},
    {IDC_RETURN, L"Button", "元の場所に返す(&R)", kReturnPlace, 0x50010080, WS_EX_DLGMODALFRAME},
    {IDC_DISCARD, L"Button", "消去(&D)", kDiscardPlace, 0x50010080, WS_EX_DLGMODALFRAME},
    {IDC_SOURCE_FOLDER, L"Button", "取り込み元のフォルダを開く(&F)", kSourceFolderPlace,
     0x50010080, WS_EX_DLGMODALFRAME},
    {IDC_BACKUP_FOLDER, L"Button", "バックアップフォルダを開く(&B)", kBackupFolderPlace,
     0x50010080, WS_EX_DLGMODALFRAME},
    {IDC_OPEN_WITH, L"Button", "アプリケーションを指定して開く(&W)", kOpenWithPlace, 0x50010080,
     WS_EX_DLGMODALFRAME},
    {IDC_CLOCK_NAME, L"Static", "現在の日時", kClockPlace, 0x40000080, 0},
    {IDC_CLOCK, L"Edit", "", kClockPlace, 0x58010800, 0},
    {IDC_ABOUT, L"Button", "バージョン情報(&A)", kAboutPlace, 0x50010080, WS_EX_DLGMODALFRAME},
    {IDC_TEAM_LIST, L"SysListView32", "チームが使っているファイル", kTeamListPlace, 0x5081000D, 0},
    {IDC_TEAM_STATUS, L"Static", "", kTeamStatusPlace, 0x5000008C, 0},
};

// The style as the template gives it: the list view trades its WS_BORDER for a client
// edge when it is created, and a modal frame brings a window edge with it.
// Scroll bars come and go with the list's contents.
LONG TemplateStyle(HWND control) {
  const LONG style = GetWindowLongW(control, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL);
  const bool edge = GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE;
  // For the list, a live style of 0x5001000D with a client edge gets WS_BORDER (0x00800000) back
  // and matches the table's 0x5081000D. A control without the edge keeps its style as read.
  return edge ? style | WS_BORDER : style;
}

// Masks the bits that Windows adds by itself when it creates dialog controls. A picture button
// read as 0x105 (modal frame, window edge, no parent notify) comes out as 0x1, the
// WS_EX_DLGMODALFRAME of its row.
LONG TemplateExStyle(HWND control) {
  return GetWindowLongW(control, GWL_EXSTYLE) &
         ~(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_NOPARENTNOTIFY);
}

class WindowStructureTest : public DeskWindowTest {
 protected:
  void SetUp() override {
    // The folders and include.txt must be there before Open, because constructing the window
    // already runs the start-up that looks for them. A fatal failure inside Open makes GoogleTest
    // skip the test body, so the tests can use the window without checking it.
    PrepareWorkArea();
    Open();
  }
};

TEST_F(WindowStructureTest, TheWindowIsDialog102) {
  EXPECT_EQ(TextOf(Main()), texts::kWindowCaption);
  const LONG style = GetWindowLongW(Main(), GWL_STYLE);
  EXPECT_EQ(style & 0x90CA00C0, 0x90CA00C0) << std::hex << style;
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "it can be neither maximised nor sized";
  const LONG exStyle = GetWindowLongW(Main(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST) << std::hex << exStyle;
  EXPECT_FALSE(exStyle & WS_EX_ACCEPTFILES) << "only the list takes drops";
  EXPECT_EQ(GetMenu(Main()), nullptr);

  RECT client;
  GetClientRect(Main(), &client);
  const RECT expected = DialogRect(0, 0, kDeskSize.width, kDeskSize.height);
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);
}

TEST_F(WindowStructureTest, ControlsStandInTemplateOrderWithTheirStylesAndPlaces) {
  HWND child = GetWindow(Main(), GW_CHILD);
  for (const ControlLayout& expected : kControls) {
    SCOPED_TRACE(expected.id);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), expected.id);
    EXPECT_EQ(ClassOf(child), expected.className);
    EXPECT_EQ(TextOf(child), expected.text);
    EXPECT_EQ(TemplateStyle(child), expected.style) << std::hex << TemplateStyle(child);
    EXPECT_EQ(TemplateExStyle(child), expected.exStyle) << std::hex << TemplateExStyle(child);
    const RECT place = PlaceOf(child);
    const DialogPlace& units = expected.place;
    const RECT wanted = DialogRect(units.x, units.y, units.width, units.height);
    EXPECT_EQ(place.right, wanted.right);
    EXPECT_EQ(place.top, wanted.top);
    EXPECT_EQ(place.bottom, wanted.bottom);
    // The clock alone may reach further left, to hold its whole text in this font.
    if (expected.id == IDC_CLOCK) {
      EXPECT_LE(place.left, wanted.left);
    } else {
      EXPECT_EQ(place.left, wanted.left);
    }
    child = GetWindow(child, GW_HWNDNEXT);
  }
  EXPECT_EQ(child, nullptr) << "a control beyond the template";
}

// The name of a control as the system's accessibility layer gives it to screen readers.
std::string AccessibleName(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible)))) {
    return "(no accessible object)";
  }
  VARIANT self = {};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string named = "(no name)";
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) named = Narrow(name);
  SysFreeString(name);
  accessible->Release();
  return named;
}

// Every control that takes the focus or shows something has its name there: a picture
// button's is its text behind the bitmap (the '&' of its access key not read out), the
// clock's is its hidden label's.
TEST_F(WindowStructureTest, ScreenReadersFindEveryControlsName) {
  auto spoken = [](const texts::ControlName& control) {
    std::string text = texts::WithAccessKey(control);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  };
  const std::pair<int, std::string> kNames[] = {
      {IDOK, std::string(texts::kCloseButton)},
      {IDC_INCLUDE_LIST, std::string(texts::kListName)},
      {IDC_RETURN, spoken(texts::kReturnName)},
      {IDC_DISCARD, spoken(texts::kDiscardName)},
      {IDC_SOURCE_FOLDER, spoken(texts::kSourceFolderName)},
      {IDC_BACKUP_FOLDER, spoken(texts::kBackupFolderName)},
      {IDC_OPEN_WITH, spoken(texts::kOpenWithName)},
      {IDC_CLOCK, std::string(texts::kClockName)},
      {IDC_ABOUT, spoken(texts::kAboutName)},
  };
  for (const auto& [id, name] : kNames) {
    SCOPED_TRACE(id);
    EXPECT_EQ(AccessibleName(Control(id)), name);
  }
  EXPECT_FALSE(IsWindowVisible(Control(IDC_CLOCK_NAME))) << "the label is never drawn";
}

TEST_F(WindowStructureTest, ListHasItsThreeLeftAlignedColumnsFullRowSelectAndInfoTips) {
  HWND list = Control(IDC_INCLUDE_LIST);
  EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
            LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  // The source folder gives way where the list cannot hold all three at their widths.
  const int widths[] = {100, 525, 105};
  int total = 0;
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    wchar_t title[64] = {};
    LVCOLUMNW description = {};
    description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    description.pszText = title;
    description.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&description)));
    EXPECT_EQ(Narrow(title), texts::kColumnTitles[column]);
    if (column == 1) {
      EXPECT_LE(description.cx, widths[column]);
    } else {
      EXPECT_EQ(description.cx, widths[column]);
    }
    EXPECT_EQ(description.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    total += description.cx;
  }
  RECT client = {};
  GetClientRect(list, &client);
  EXPECT_LE(total, client.right) << "the time column runs off the list";
  LVCOLUMNW beyond = {};
  beyond.mask = LVCF_WIDTH;
  EXPECT_FALSE(SendMessageW(list, LVM_GETCOLUMNW, 3, reinterpret_cast<LPARAM>(&beyond)));
}

TEST_F(WindowStructureTest, PictureButtonsShowTheir48PixelBitmaps) {
  for (int id :
       {IDC_RETURN, IDC_DISCARD, IDC_SOURCE_FOLDER, IDC_BACKUP_FOLDER, IDC_OPEN_WITH, IDC_ABOUT}) {
    SCOPED_TRACE(id);
    // The handle still belongs to the window's side. The test only looks at it and must not delete
    // it.
    auto picture =
        reinterpret_cast<HBITMAP>(SendMessageW(Control(id), BM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(picture, nullptr);
    BITMAP bitmap = {};
    ASSERT_TRUE(GetObjectW(picture, sizeof bitmap, &bitmap));
    EXPECT_EQ(bitmap.bmWidth, 48);
    EXPECT_EQ(bitmap.bmHeight, 48);
  }
}

TEST_F(WindowStructureTest, ToolsAreTheSevenControlsWithTheirTexts) {
  HWND tooltip = window->tooltip();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(GetWindowLongW(tooltip, GWL_STYLE) & TTS_ALWAYSTIP, 0);
  EXPECT_EQ(GetWindow(tooltip, GW_OWNER), Main());
  const std::pair<int, std::string> expected[] = {
      {IDC_RETURN, std::string(texts::kTipReturn) + " (Alt+R)"},
      {IDC_DISCARD, std::string(texts::kTipDiscard) + " (Alt+D)"},
      {IDC_SOURCE_FOLDER, std::string(texts::kTipSourceFolder) + " (Alt+F)"},
      {IDC_BACKUP_FOLDER, std::string(texts::kTipBackupFolder) + " (Alt+B)"},
      {IDC_OPEN_WITH, std::string(texts::kTipOpenWith) + " (Alt+W)"},
      {IDC_ABOUT, std::string(texts::kTipAbout) + " (Alt+A)"},
      {IDC_INCLUDE_LIST, std::string(texts::kTipListDrag) + std::string(texts::kTipListOpen)},
  };
  ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_TRUE(tool.uFlags & TTF_IDISHWND);
    EXPECT_FALSE(tool.uFlags & TTF_SUBCLASS) << "the window relays the messages itself";
    EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(Control(expected[i].first)));
    EXPECT_EQ(Narrow(text), expected[i].second);
  }
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), -1) << "the tips are not wrapped";
}

TEST_F(WindowStructureTest, SystemMenuEndsWithASeparatorAndTheAboutEntry) {
  HMENU menu = GetSystemMenu(Main(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  MENUITEMINFOW separator = {};
  separator.cbSize = sizeof separator;
  separator.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoW(menu, count - 2, TRUE, &separator));
  EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
  wchar_t text[128] = {};
  MENUITEMINFOW about = {};
  about.cbSize = sizeof about;
  about.fMask = MIIM_ID | MIIM_STRING;
  about.dwTypeData = text;
  about.cch = 128;
  ASSERT_TRUE(GetMenuItemInfoW(menu, count - 1, TRUE, &about));
  EXPECT_EQ(about.wID, 16u);
  EXPECT_EQ(Narrow(text), texts::kAboutMenuEntry);
}

// Window tests of other processes run beside this one and may take the activation
// away; the dialog gives the focus back to where it was when it is active again.
HWND FocusWhenActive(HWND window) {
  // Tries for about a second, 20 times 50 ms, and stops as soon as this thread has a focus window.
  // If it never gets one the result is null, and the caller's comparison fails.
  for (int attempt = 0; attempt < 20; ++attempt) {
    SetActiveWindow(window);
    if (GetFocus() != nullptr) return GetFocus();
    Sleep(50);
  }
  return GetFocus();
}

TEST_F(WindowStructureTest, FocusIsOnTheCloseButtonAndTheIconsAreSet) {
  EXPECT_EQ(GetNextDlgTabItem(Main(), nullptr, FALSE), Control(IDOK)) << "the first tab stop";
  EXPECT_EQ(FocusWhenActive(Main()), Control(IDOK));
  // One icon handle must answer all three queries. The check against 0 keeps them from agreeing
  // merely because none is set.
  const LRESULT big = SendMessageW(Main(), WM_GETICON, ICON_BIG, 0);
  EXPECT_NE(big, 0);
  EXPECT_EQ(SendMessageW(Main(), WM_GETICON, ICON_SMALL, 0), big);
  EXPECT_EQ(SendMessageW(Main(), WM_QUERYDRAGICON, 0, 0), big);
}

// The clock takes no focus and no typing, and shows the whole time once the timer ticks.
TEST_F(WindowStructureTest, ClockShowsTheWholeTimeAndTakesNoInput) {
  HWND clock = Control(IDC_CLOCK);
  EXPECT_EQ(TextOf(clock), "") << "nothing before the first tick";
  EXPECT_TRUE(GetWindowLongW(clock, GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(IsWindowEnabled(clock));

  // The window's own timer fills it; the wait is only a bound.
  for (int i = 0; i < 200 && TextOf(clock).empty(); ++i) {
    // Wakes on a message or after 50 ms, so 200 rounds wait about ten seconds at most. PumpPending
    // then dispatches the timer message that fills the clock.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpPending();
  }
  const std::string shown = TextOf(clock);
  // Nineteen characters laid out as dddd/dd/dd dd:dd:dd. It is fatal because the checks below
  // index up to 16 and ask for the position of character 18.
  ASSERT_EQ(shown.size(), 19u) << shown;
  // Only the year is compared, as the seconds may move on between the two readings.
  EXPECT_EQ(shown.substr(0, 4), CFilerDlg::ClockText().substr(0, 4));
  for (size_t i : {4, 7}) EXPECT_EQ(shown[i], '/');
  for (size_t i : {13, 16}) EXPECT_EQ(shown[i], ':');

  // The text fits: the last character's right edge lies inside the field.
  RECT inside;
  SendMessageW(clock, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
  const LRESULT last = SendMessageW(clock, EM_POSFROMCHAR, 18, 0);
  HDC dc = GetDC(clock);
  // A fresh device context carries the system's default font, so the clock's own font must be
  // selected or the width would be measured wrongly. The previous font goes back before the
  // release.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(clock, WM_GETFONT, 0, 0)));
  SIZE digit;
  GetTextExtentPoint32W(dc, L"8", 1, &digit);
  SelectObject(dc, previous);
  ReleaseDC(clock, dc);
  // EM_POSFROMCHAR gives the character's left edge, hence the added digit width. The cast keeps
  // the sign: an x of -3, scrolled out to the left, would otherwise read as 65533.
  EXPECT_LE(static_cast<short>(LOWORD(last)) + digit.cx, inside.right);
  EXPECT_GE(static_cast<short>(LOWORD(last)), inside.left);
}

RECT PlaceIn(HWND dialog, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

int PictureWidth(HWND button) {
  BITMAP bitmap = {};
  auto picture = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  return picture != nullptr && GetObjectW(picture, sizeof bitmap, &bitmap) ? bitmap.bmWidth : 0;
}

LONG FontHeight(HWND window) {
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

// A work area smaller than the window (a laptop's screen at twice the scale): the window
// shrinks as a whole into it; every control keeps its share of the window.
TEST_F(WindowStructureTest, OnAScreenTooSmallTheWindowShrinksAsAWholeIntoTheWorkArea) {
  RECT client;
  GetClientRect(Main(), &client);
  const RECT list = PlaceIn(Main(), Control(IDC_INCLUDE_LIST));
  const RECT close = PlaceIn(Main(), Control(IDOK));
  const LONG font = FontHeight(Control(IDOK));
  const auto nameColumn = SendMessageW(Control(IDC_INCLUDE_LIST), LVM_GETCOLUMNWIDTH, 0, 0);

  const RECT workArea = {40, 30, 40 + client.right / 2, 30 + client.bottom};
  window->FitInto(workArea);

  RECT frame;
  GetWindowRect(Main(), &frame);
  EXPECT_GE(frame.left, workArea.left);
  EXPECT_GE(frame.top, workArea.top);
  EXPECT_LE(frame.right, workArea.right);
  EXPECT_LE(frame.bottom, workArea.bottom);
  RECT smaller;
  GetClientRect(Main(), &smaller);
  const double factor = static_cast<double>(smaller.right) / client.right;
  ASSERT_LT(factor, 0.6);
  EXPECT_NEAR(static_cast<double>(smaller.bottom) / client.bottom, factor, 0.02);
  const RECT listNow = PlaceIn(Main(), Control(IDC_INCLUDE_LIST));
  const RECT closeNow = PlaceIn(Main(), Control(IDOK));
  EXPECT_NEAR(listNow.right - listNow.left, (list.right - list.left) * factor, 2);
  EXPECT_NEAR(closeNow.left, close.left * factor, 2);
  EXPECT_NEAR(closeNow.bottom, close.bottom * factor, 2);
  EXPECT_LE(closeNow.right, smaller.right) << "the close button stays in the window";
  EXPECT_LT(FontHeight(Control(IDOK)), font);
  EXPECT_NEAR(SendMessageW(Control(IDC_INCLUDE_LIST), LVM_GETCOLUMNWIDTH, 0, 0),
              nameColumn * factor, 2);
  EXPECT_NEAR(PictureWidth(Control(IDC_RETURN)), 48 * factor, 1);
}

TEST_F(WindowStructureTest, AWindowThatFitsKeepsItsSize) {
  RECT before;
  GetWindowRect(Main(), &before);
  window->FitInto({before.left, before.top, before.right, before.bottom});
  RECT after;
  GetWindowRect(Main(), &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(PictureWidth(Control(IDC_RETURN)), 48);
}

// The tip the list view asks its parent for, over the row.
std::string InfoTipOf(HWND dialog, HWND listView, int row) {
  wchar_t text[1024] = L"the row's own text";
  NMLVGETINFOTIPW tip = {};
  tip.hdr.hwndFrom = listView;
  tip.hdr.idFrom = IDC_INCLUDE_LIST;
  tip.hdr.code = LVN_GETINFOTIPW;
  tip.pszText = text;
  tip.cchTextMax = 1024;
  tip.iItem = row;
  SendMessageW(dialog, WM_NOTIFY, IDC_INCLUDE_LIST, reinterpret_cast<LPARAM>(&tip));
  return Narrow(text);
}

class ListTipTest : public DeskWindowTest {};

// A name or folder that its column cuts short shows whole, both on lines of their own;
// a row shown whole has no tip.
TEST_F(ListTipTest, ARowCutShortShowsItsNameAndFolderWholeInTheTip) {
  const std::string longName(60, 'n');
  const std::string longFolder = "Z:\\" + std::string(150, 'f') + "\\";
  PrepareWorkArea("a.txt\nZ:\\s\\\n2026/01/02 03:04\n" +             //
                  longName + ".txt\nZ:\\s\\\n2026/01/02 03:04\n" +  //
                  "b.txt\n" + longFolder + "\n2026/01/02 03:04\n");
  Open();
  HWND list = Control(IDC_INCLUDE_LIST);
  EXPECT_EQ(InfoTipOf(Main(), list, 0), "");
  EXPECT_EQ(InfoTipOf(Main(), list, 1), longName + ".txt\r\nZ:\\s\\");
  EXPECT_EQ(InfoTipOf(Main(), list, 2), "b.txt\r\n" + longFolder);
}

}  // namespace
}  // namespace ruduvive::testing
