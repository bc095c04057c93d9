/*
 * Forwards open requests to the platform layer and minimises the main window, which does nothing
 * while SetMainWindow has given no handle.
 */
#include "ui/win32/desktop_shell.h"

#include "platform/shell_open.h"

namespace ruduvive::win32 {

platform::OpenResult DesktopShell::Open(const std::string& path) {
  return platform::ShellOpen(path);
}

bool DesktopShell::OpenWithChooser(const std::string& absolutePath) {
  return platform::ShellOpenWithChooser(absolutePath);
}

void DesktopShell::MinimiseMainWindow() {
  if (mainWindow_ != nullptr) ShowWindow(mainWindow_, SW_MINIMIZE);
}

}  // namespace ruduvive::win32
