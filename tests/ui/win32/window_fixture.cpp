#include "window_fixture.h"

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include <filesystem>

#include "platform/win32/wide_text.h"

namespace ruduvive::testing {
namespace {

// Only there so that a broken window cannot hang the run.
constexpr UINT kModalDeadlineMs = 60'000;

void CALLBACK StopTheLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

}  // namespace

DeskWindowTest::DeskWindowTest() = default;

// The window goes before the folder it works in.
DeskWindowTest::~DeskWindowTest() {
  window.reset();
  PumpPending();
}

void DeskWindowTest::PrepareWorkArea(const std::string& includeFile) {
  std::filesystem::create_directories(folder.path() / "KUV" / "BACKUP");
  WriteFile(folder.File("include.txt"), includeFile);
}

void DeskWindowTest::Open() {
  window = std::make_unique<win32::MainWindow>();
  window->icons().tone = [this](unsigned hertz, unsigned ms) { tones.push_back({hertz, ms}); };
  ASSERT_TRUE(window->Create());
  PumpPending();
}

void DeskWindowTest::RunUntilClosed() {
  const UINT_PTR deadline = SetTimer(nullptr, 0, kModalDeadlineMs, StopTheLoop);
  window->DoModal();
  KillTimer(nullptr, deadline);
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void DeskWindowTest::PumpPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
    if (window != nullptr && window->PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

RECT DeskWindowTest::PlaceOf(HWND control) const {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Position and size convert each on its own, as the dialog manager places controls.
RECT DeskWindowTest::DialogRect(int x, int y, int width, int height) const {
  RECT units = {x, y, width, height};
  MapDialogRect(Main(), &units);
  return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

std::string CellText(HWND listView, int row, int column) {
  wchar_t text[1024] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(listView, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return platform::win32::Narrow(text);
}

}  // namespace ruduvive::testing
