#pragma once
// The shell as the opening commands need it: ShellExecuteW for files, folders and the
// Open With chooser, and the main window to minimise.

#include <windows.h>

#include "ops/ports.h"

namespace ruduvive::win32 {

class DesktopShell : public ShellPort {
 public:
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  platform::OpenResult Open(const std::string& path) override;
  bool OpenWithChooser(const std::string& absolutePath) override;
  void MinimiseMainWindow() override;

 private:
  HWND mainWindow_ = nullptr;
};

}  // namespace ruduvive::win32
