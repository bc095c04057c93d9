#pragma once
// The application: the single-instance guard and the run of the main window.

#include <optional>

#include "platform/instance_guard.h"

namespace ruduvive::win32 {

class CFilerApp {
 public:
  // Ends at once, silently, when another desk is running; otherwise runs the main
  // window until it closes. Always FALSE: there is no message loop of the application.
  bool InitInstance();

 private:
  // Held from the start to the end of the process; a fatal stop's exit still lets it
  // go, as the application object is destroyed then too.
  std::optional<platform::InstanceGuard> instanceGuard_;
};

}  // namespace ruduvive::win32
