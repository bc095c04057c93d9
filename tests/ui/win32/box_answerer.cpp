#include "box_answerer.h"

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
  if (icon == LoadIconW(nullptr, IDI_ERROR)) return "error";
  if (icon == LoadIconW(nullptr, IDI_WARNING)) return "warning";
  if (icon == LoadIconW(nullptr, IDI_QUESTION)) return "question";
  return "other";
}

BOOL CALLBACK CollectThreadWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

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
  return seen;
}

}  // namespace

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(length + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(wcslen(text.c_str()));
  return platform::win32::Narrow(text);
}

BoxAnswerer::BoxAnswerer(DWORD uiThread) : uiThread_(uiThread), watcher_([this] { Watch(); }) {}

BoxAnswerer::~BoxAnswerer() {
  stop_ = true;
  watcher_.join();
}

void BoxAnswerer::QueuePresses(std::initializer_list<int> buttonIds) {
  std::lock_guard lock(mutex_);
  presses_.insert(presses_.end(), buttonIds.begin(), buttonIds.end());
}

std::vector<SeenBox> BoxAnswerer::Seen() {
  std::lock_guard lock(mutex_);
  return seen_;
}

int BoxAnswerer::NextPress(int defaultButton) {
  std::lock_guard lock(mutex_);
  if (presses_.empty()) return defaultButton != 0 ? defaultButton : IDOK;
  const int press = presses_.front();
  presses_.pop_front();
  return press;
}

void BoxAnswerer::Watch() {
  while (!stop_) {
    std::vector<HWND> windows;
    EnumThreadWindows(uiThread_, CollectThreadWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
      bool known;
      {
        std::lock_guard lock(mutex_);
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
  const int press = NextPress(seen.defaultButton);
  {
    std::lock_guard lock(mutex_);
    answered_.push_back(box);
    seen_.push_back(seen);
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, press)));
}

}  // namespace ruduvive::testing
