/*
 * Takes the instance guard before the main window is constructed, and returns without a window if
 * another instance holds it.
 */
#include "ui/win32/filer_app.h"

#include "ui/win32/main_window.h"

namespace ruduvive::win32 {

bool CFilerApp::InitInstance() {
  instanceGuard_.emplace();
  if (instanceGuard_->state() == platform::InstanceGuard::State::kAnotherRunning) {
    instanceGuard_.reset();
    return false;
  }
  MainWindow window;
  window.DoModal();
  return false;
}

}  // namespace ruduvive::win32
