#include "box_answerer.h"

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include <algorithm>
#include <chrono>

#include "platform/win32/wide_text.h"
#include "ui/win32/resource_ids.h"

namespace ruduvive::testing {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// A visible dialog other than the desk's main window, the one with the include list, and
// a long copy's window, the one with the bar.
bool IsBox(HWND window) {
  return IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
         GetDlgItem(window, IDC_INCLUDE_LIST) == nullptr &&
         GetDlgItem(window, IDC_PROGRESS_BAR) == nullptr;
}

std::string IconKind(HICON icon) {
  if (icon == nullptr) return "none";
  // Icons loaded with a null instance are shared, so loading one again gives the same handle and
  // comparing handles is enough.
  if (icon == LoadIconW(nullptr, IDI_ERROR)) return "error";
  if (icon == LoadIconW(nullptr, IDI_WARNING)) return "warning";
  if (icon == LoadIconW(nullptr, IDI_QUESTION)) return "question";
  return "other";
}

BOOL CALLBACK CollectThreadWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// The cells of each row of a list view, read from the list's own thread.
std::vector<std::string> RowsOf(HWND list) {
  std::vector<std::string> rows;
  const int columns = static_cast<int>(
      SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                   HDM_GETITEMCOUNT, 0, 0));
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    std::string cells;
    for (int column = 0; column < columns; ++column) {
      wchar_t text[256] = {};
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      cells += (column == 0 ? "" : "|") + platform::win32::Narrow(text);
    }
    rows.push_back(cells);
  }
  return rows;
}

// Selects the row as a click on it would: its notification reaches the box before the
// message returns.
void Pick(HWND list, int row) {
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

// A disabled button cannot be pressed; a command of no button (IDCANCEL is Esc's, which
// every box takes) can.
bool CanPress(HWND box, int button) {
  HWND control = GetDlgItem(box, button);
  return control == nullptr || IsWindowEnabled(control);
}

HWND ListOf(HWND box) { return FindWindowExW(box, nullptr, L"SysListView32", nullptr); }

SeenBox Read(HWND box) {
  SeenBox seen;
  seen.caption = TextOf(box);
  seen.owner = GetWindow(box, GW_OWNER);
  seen.icon = "none";
  std::vector<std::string> texts;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (kind == L"Button") {
      seen.buttons.push_back(GetDlgCtrlID(child));
      // The default button is the one drawn as such, which Enter presses.
      if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) seen.defaultButton = GetDlgCtrlID(child);
    } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      seen.icon = IconKind(reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)));
    } else if (kind == L"Static") {
      texts.push_back(TextOf(child));
    }
  }
  for (size_t i = 0; i < texts.size(); ++i) seen.text += (i == 0 ? "" : "|") + texts[i];
  if (HWND list = ListOf(box)) seen.rows = RowsOf(list);
  return seen;
}

}  // namespace

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(length + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  // The reported length may exceed the real one, so the text is cut at the terminator actually
  // written.
  text.resize(wcslen(text.c_str()));
  return platform::win32::Narrow(text);
}

// The thread starts here; watcher_ is declared last, so the mutex, the queue and the flag already
// exist when Watch uses them.
BoxAnswerer::BoxAnswerer(DWORD uiThread) : uiThread_(uiThread), watcher_([this] { Watch(); }) {}

BoxAnswerer::~BoxAnswerer() {
  stop_ = true;
  // Watch tests the flag once per pass, so this waits for the current pass and its sleep to
  // finish.
  watcher_.join();
}

void BoxAnswerer::QueuePresses(std::initializer_list<int> buttonIds) {
  std::lock_guard lock(mutex_);
  for (int button : buttonIds) answers_.push_back({-1, {button}});
}

void BoxAnswerer::QueueAnswer(BoxAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
}

std::vector<SeenBox> BoxAnswerer::Seen() {
  std::lock_guard lock(mutex_);
  return seen_;
}

BoxAnswer BoxAnswerer::NextAnswer() {
  std::lock_guard lock(mutex_);
  if (answers_.empty()) return {};
  BoxAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void BoxAnswerer::Watch() {
  while (!stop_) {
    std::vector<HWND> windows;
    EnumThreadWindows(uiThread_, CollectThreadWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
      bool known;
      {
        std::lock_guard lock(mutex_);
        // An answered box can stay visible until its thread handles the press; without this check
        // the next pass would spend another queued press on it.
        known = std::count(answered_.begin(), answered_.end(), window) > 0;
      }
      if (!known && IsBox(window)) Answer(window);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A press is posted as the button's own click would send it, so that the box ends in
// its own modal loop.
void BoxAnswerer::Answer(HWND box) {
  SeenBox seen = Read(box);
  const BoxAnswer answer = NextAnswer();
  if (HWND list = ListOf(box); list != nullptr && answer.pickRow >= 0) Pick(list, answer.pickRow);
  int press = 0;
  for (int button : answer.presses) {
    if (CanPress(box, button)) {
      press = button;
      break;
    }
  }
  if (press == 0) press = seen.defaultButton != 0 ? seen.defaultButton : IDOK;
  seen.pressed = press;
  {
    std::lock_guard lock(mutex_);
    answered_.push_back(box);
    seen_.push_back(seen);
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, press)));
}

}  // namespace ruduvive::testing
