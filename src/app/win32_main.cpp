// RUDuvive.exe, the desk's Windows window. No command-line argument is read.
#include <windows.h>

#include "ui/win32/filer_app.h"

namespace {

// Static, as its destruction at process exit lets the instance guard go, after a
// fatal stop's exit too.
ruduvive::win32::CFilerApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  theApp.InitInstance();
  return 0;
}
