// progress_scene FILE: the desk as RUDuvive.exe is, started in the current folder, takes
// FILE in by a drop on its list, and the copy stops part-way (at two fifths) and waits
// there until the program is ended, so that a picture of the progress window can be
// taken. The copy moves chunk by chunk through the tests' stand-in, as Wine's own copy
// reports no chunk.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <thread>

#include "platform/win32/wide_text.h"
#include "support/win32/chunked_copy.h"
#include "support/win32/file_drop.h"
#include "ui/win32/filer_app.h"
#include "ui/win32/resource_ids.h"

namespace {

constexpr DWORD kWaitPartWayMs = 120'000;  // the script ends the program long before

ruduvive::win32::CFilerApp theApp;

// This process's desk, once its list is there.
HWND DeskList() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, nullptr, nullptr))) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWND list = GetDlgItem(window, IDC_INCLUDE_LIST);
    if (process == GetCurrentProcessId() && list != nullptr && IsWindowVisible(window)) {
      return list;
    }
  }
  return nullptr;
}

void DropOnTheDesk(const std::string& file) {
  HWND list = nullptr;
  for (int i = 0; i < 600 && (list = DeskList()) == nullptr; ++i) Sleep(50);
  if (list == nullptr) return;
  PostMessageW(list, WM_DROPFILES, reinterpret_cast<WPARAM>(ruduvive::testing::MakeDrop({file})),
               0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 2) return 125;
  const std::string file = platform::win32::Narrow(arguments[1]);
  bool waited = false;
  ruduvive::testing::CopyInChunks chunked(256 << 10, [&](std::uint64_t done, std::uint64_t total) {
    if (waited || done * 5 < total * 2) return;
    waited = true;
    Sleep(kWaitPartWayMs);
  });
  std::thread dropper(DropOnTheDesk, file);
  dropper.detach();
  theApp.InitInstance();
  return 0;
}
